// How one conversion is done: the encoder and container for the output, and the rates and
// channels it will really get once requests the encoder cannot take are snapped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/conv/ConvOptions.h"

namespace conv {

struct EncodePlan {
  std::string codec;  // FFmpeg's encoder name, or "amr_nb" for conv's own AMR-NB writer
  std::string muxer;  // FFmpeg's -f name; "" lets FFmpeg go by the extension
  bool amrNb = false;
  std::optional<long> sampleRate;
  std::optional<long> channels;
  std::optional<double> bitRate;   // bit/s
  std::optional<double> start;     // seconds, never negative
  std::optional<double> length;    // seconds, never negative
  std::string sourceFilter;        // an -af chain that fits the source to the encoder, or ""
  bool sixteenBit = false;         // ask the encoder for 16-bit samples
  std::vector<std::string> notes;  // one line for every request that was snapped
};

// Chooses the encoder by the output's extension (or -acodec) and snaps what it cannot take.
// Returns empty with *error set when the request cannot be met at all.
std::optional<EncodePlan> planEncoding(const ConvOptions& options, std::string* error);

// The lower-case extension of the file name in path, without its dot; "" when it has none.
std::string extensionOf(const std::string& path);

}  // namespace conv
