// The finished output's length by its packets, read in conv's own process with FFmpeg's
// libavformat through the temporary file's locked descriptor, without decoding the sound.
#pragma once

#include <optional>

#include "tools/conv/TempOutput.h"

namespace conv {

// The first audio stream's length in seconds: the sum of its packets' durations (0 when it has
// none). Empty when the file cannot be read as a container with sound, or could not be read to
// its end (a read error, or a file that ends before the size it had when the reading began): the
// part read up to there would pass for a short output.
std::optional<double> packetSeconds(const TempOutput& output);

}  // namespace conv
