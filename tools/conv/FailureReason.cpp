#include "tools/conv/FailureReason.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tools/conv/ProgressFilter.h"

namespace conv {

namespace {

bool isDiskFull(int error) { return error == ENOSPC || error == EDQUOT; }

// Minutes and seconds, hours folded into the minutes: 12 -> "0:12", 4500 -> "75:00".
std::string clock(long seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", seconds / 60, seconds % 60);
  return text;
}

// The system's words at the end of one of FFmpeg's error lines ("...: File too large").
std::string systemWordsOf(const std::string& line) {
  std::size_t colon = line.rfind(": ");
  return colon == std::string::npos ? "" : line.substr(colon + 2);
}

}  // namespace

std::string soundEndsEarly(double decodedSeconds, double expectedSeconds) {
  const long decoded = static_cast<long>(std::floor(std::max(0.0, decodedSeconds)));
  long expected = std::lround(std::max(0.0, expectedSeconds));
  if (expected <= decoded) expected = static_cast<long>(std::ceil(expectedSeconds));
  return "the sound ends early (" + clock(decoded) + " of " + clock(expected) + ")";
}

std::string outputFolderNotWritable(int error) {
  if (isDiskFull(error)) return std::string(kDiskFull);
  return std::string("the output folder cannot be written: ") + std::strerror(error);
}

std::string outputNotWritable(int error) {
  if (isDiskFull(error)) return std::string(kDiskFull);
  return std::string("the output cannot be written: ") + std::strerror(error);
}

std::string encoderCannotStart(int error) {
  return std::string("the encoder cannot start: ") + std::strerror(error);
}

std::string reasonOfEncodeFailure(const ProgressFilter& filter, int exitCode) {
  if (filter.diskFull()) return std::string(kDiskFull);
  const std::string cause = filter.failureCause();
  if (filter.writeFailed()) {
    const std::string words = systemWordsOf(cause);
    return "the output cannot be written" + (words.empty() ? "" : ": " + words);
  }
  // FFmpeg ends with 255 when it stops for a signal it caught; a signal it cannot catch ends it.
  if (exitCode > 128 && exitCode < 255) {
    return "the encoder was stopped by signal " + std::to_string(exitCode - 128);
  }
  if (filter.encoderRefused()) return "the encoder refused the settings";
  return std::string(kNotReadableAsSound);
}

}  // namespace conv
