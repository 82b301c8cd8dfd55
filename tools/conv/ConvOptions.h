// The encoder's command line: the options Quorlin's encoder lines use, read into one record.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace conv {

struct ConvOptions {
  std::string input;                 // -i
  std::string output;                // the one argument that is not an option
  std::optional<double> start;       // -ss, seconds
  std::optional<double> length;      // -t, seconds
  bool overwrite = false;            // -y
  bool noVideo = false;              // -vn (video is always left out; accepted for the dialect)
  std::optional<double> bitRate;     // -ab, bits per second
  std::optional<long> sampleRate;    // -ar, Hz
  std::optional<long> channels;      // -ac
  std::optional<std::string> codec;  // -acodec
  std::optional<std::string> title, artist, album, comment;  // -title -author -album -comment
  bool copySourceTags = false;                               // -map_meta_data IN:OUT
  bool hasTags() const { return title || artist || album || comment; }
};

struct ParsedArguments {
  std::optional<ConvOptions> options;  // empty when the line is refused
  std::string error;                   // one line naming the cause when refused
};

// Reads the arguments that follow the program's name. Refuses unknown options, an option without
// its value, a value that is not a number where one is needed, no -i, no output or a second one.
ParsedArguments parseConvArguments(const std::vector<std::string>& args);

// A bit rate as "128k", "7.4k", "1.5M" or plain bits per second; empty when it is not one.
std::optional<double> parseBitRate(const std::string& text);

// Seconds as "90", "12.5" or "[-][HH:]MM:SS[.frac]"; empty when it is not one.
std::optional<double> parseSeconds(const std::string& text);

}  // namespace conv
