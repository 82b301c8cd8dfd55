// The command lines of the three tools (tag dump, decode, encoder), built from given values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// This platform's executable suffix; every tool name below carries it.
inline constexpr std::string_view kExeSuffix = "";
// The tools' executable names: what the process list shows and what ToolExeName holds.
inline const std::string kSoxiExe = "soxi" + std::string(kExeSuffix);
inline const std::string kSoxExe = "sox" + std::string(kExeSuffix);
inline const std::string kConvExe = "conv" + std::string(kExeSuffix);

// The four tag values read from a FLAC file's tag dump ("" when a key was not found).
struct TagValues {
  std::string TITLE;
  std::string ARTIST;
  std::string ALBUM;
  std::string COMMENT;
};

// Everything an encoder line is made of, as read at the moment it is built.
struct EncoderLineValues {
  std::string programFolder;          // without a trailing "/"
  std::string in;                     // the queued path, as the queue holds it
  std::string outDir;                 // the output folder of the pass, ending in "/"
  std::string tempWav;                // the decoded WAV (FLAC input only)
  std::optional<TagValues> flacTags;  // present for FLAC input, absent for other input
  int formatPosition = -1;            // cmbOF list position
  std::string bitRate;                // cmbBR text (MP3 and MPG only)
  std::string sampleRate;             // cmbR text (MP3 and MPG only)
  int channelPosition = -1;           // cmbChannel list position (MP3 and MPG only)
  bool cutter = false;                // MusicCutter is not 0
  int32_t cutStart = 0;               // CutStart, when cutting
  int32_t cutDuration = 0;            // CutDuration, when cutting
  std::string outSuffix;              // before the extension, when the plain name is taken (" (2)")
};

// True when path, with leading and trailing blanks removed, ends in "FLAC" in any mix of cases.
bool isFlacInput(const std::string& path);

// <program folder>/data/<exeName>.
std::string toolPath(const std::string& programFolder, const std::string& exeName);

// A value written between double quotes on a command line: a double quote inside is written \"
// and backslashes before a quote (also the closing one) are doubled, so the line's splitter gives
// the value back unchanged as one argument. A value without these characters is just quoted.
std::string quotedValue(const std::string& value);

// A path that a command line writes bare: left as it is unless it holds a blank, a tab or a
// double quote, in which case it is quoted as quotedValue() does.
std::string barePath(const std::string& path);

// <tool> -a "<in>"   (the tag dump of soxi). Never fails.
std::string tagDumpLine(const std::string& programFolder, const std::string& in);

// <tool> "<in>" <tempWav>   (the FLAC decode of sox). Never fails.
std::string decodeLine(const std::string& programFolder, const std::string& in,
                       const std::string& tempWav);

// The output file the encoder line names: outDir, the source's base name, outSuffix and the
// format's extension; nothing when formatPosition lies outside 0 to 8.
std::optional<std::string> outputPath(const EncoderLineValues& values);

// The encoder line of conv for the values given; nothing when formatPosition lies outside 0 to 8.
std::optional<std::string> encoderLine(const EncoderLineValues& values);

}  // namespace engine
