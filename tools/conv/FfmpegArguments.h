// The argument vector for FFmpeg's command-line program that carries out one conversion.
#pragma once

#include <string>
#include <vector>

#include "tools/conv/ConvOptions.h"
#include "tools/conv/EncodePlan.h"

namespace conv {

// program first, then the arguments: FFmpeg reads the file options.input and writes the file
// target (the temporary file, in plan.muxer's container), or, for AMR-NB, raw 16-bit mono
// 8000 Hz samples to target as given ("pipe:1" for its standard output). Never fails.
std::vector<std::string> ffmpegArguments(const std::string& program, const ConvOptions& options,
                                         const EncodePlan& plan, const std::string& target);

// A number of seconds or bits as FFmpeg reads it ("90", "12.5", "7400").
std::string plainNumber(double value);

}  // namespace conv
