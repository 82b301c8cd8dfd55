// Why a conversion failed, in the words Quorlin shows after the file's name in its end-of-run
// message: short and plain, lower case, never a path. conv ends every failure with the one line
// "conv: error: <reason>"; detail for a maintainer (paths, FFmpeg's own words, the system's error
// text) goes on a plain "conv: " line before it.
#pragma once

#include <string>
#include <string_view>

#include "shared/FailureWords.h"

namespace conv {

using shared::kCannotBeReadAsSound;
using shared::kDiskIsFull;
using shared::kNotARegularFile;
using shared::soundEndsEarly;

class ProgressFilter;

struct Failure {
  std::string reason;
  std::string detail;  // "" when the reason says all
};

// The reasons only conv gives; the others are worded in shared/FailureWords.h.
inline constexpr std::string_view kReplacesTheSource = "the output would replace the source";
inline constexpr std::string_view kCutHoldsNoSound = "the cut holds no sound";

// A system error (errno) in making, writing or putting the output in place. A full disk or an
// exhausted quota is "the disk is full" wherever it happens; otherwise the folder is named when
// the file could not be made in it, and the output when it could not be written.
std::string outputFolderNotWritable(int error);
std::string outputNotWritable(int error);
// The same for the rename that puts the finished file in place. The file was made in that folder
// just before, so a refused rename is about the output's name (a folder stands there, another
// user's file in a shared folder) unless the cause plainly concerns the folder (read-only, gone).
std::string outputNotPutInPlace(int error);

// A system error in starting FFmpeg, or in setting up what watches it.
std::string encoderCannotStart(int error);

// Why FFmpeg's encode failed, by its text and its exit code (which is 0 when only the close of
// a full disk's file failed).
std::string reasonOfEncodeFailure(const ProgressFilter& filter, int exitCode);

}  // namespace conv
