// One run of conv: checks the line and the input, runs FFmpeg into a temporary file while it
// passes FFmpeg's text on, and puts the output in place only when all went well.
#pragma once

#include <string>
#include <vector>

namespace conv {

// args: the arguments after the program's name. Prints FFmpeg's text and conv's own lines on
// standard error as they come. Returns 0 when the output is complete and in place; otherwise
// ends with the one line "conv: error: <reason>" and returns non-zero (leaving any older output
// untouched).
int runConversion(const std::vector<std::string>& args);

}  // namespace conv
