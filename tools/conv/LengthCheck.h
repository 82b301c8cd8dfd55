// The lengths conv checks an encode by: what the source's audio declares (read with ffprobe when
// the output falls short of the source's longest stream) and how long the finished output is
// (decoded with FFmpeg where its packets leave doubt, see PacketLength.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace conv {

// ffprobe's line for the declared length of the first audio stream of input.
std::vector<std::string> declaredLengthArguments(const std::string& ffprobe,
                                                 const std::string& input);
// The seconds in ffprobe's text from that line; empty when it gives none, or when the figure is
// only a guess from the bit rate (then junk after the audio would pass for missing audio).
std::optional<double> declaredSeconds(std::string_view ffprobeText);

// FFmpeg's line that decodes the first audio stream of file, every sample, and prints its
// progress on standard output as "out_time_us=" lines.
std::vector<std::string> decodeArguments(const std::string& ffmpeg, const std::string& file);
// The last "out_time_us=" figure of that output, in seconds (the end of the last decoded frame);
// empty when there is none.
std::optional<double> readBackSeconds(std::string_view progressText);

// The length an output of a source declaring `declared` seconds will have after the cut.
double expectedSeconds(double declared, std::optional<double> start, std::optional<double> length);

// Whether decoded audio is clearly shorter than expected: by more than 2 % or by more than a
// second, and in any case by more than a quarter of a second (a few codec frames of lead-in and
// padding, which lossy sources count in their declared length).
bool clearlyShort(double decoded, double expected);

}  // namespace conv
