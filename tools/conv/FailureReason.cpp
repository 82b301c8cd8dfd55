#include "tools/conv/FailureReason.h"

#include <cerrno>
#include <cstring>

#include "tools/conv/ProgressFilter.h"

namespace conv {

namespace {

bool isDiskFull(int error) { return error == ENOSPC || error == EDQUOT; }

// The system's words at the end of one of FFmpeg's error lines ("...: File too large").
std::string systemWordsOf(const std::string& line) {
  std::size_t colon = line.rfind(": ");
  return colon == std::string::npos ? "" : line.substr(colon + 2);
}

}  // namespace

std::string outputFolderNotWritable(int error) {
  if (isDiskFull(error)) return shared::kDiskIsFull;
  return shared::outputFolderCannotBeWritten(std::strerror(error));
}

std::string outputNotPutInPlace(int error) {
  switch (error) {
    case EROFS:
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
    case EXDEV:
    case EIO:
      return outputFolderNotWritable(error);
    default:
      return isDiskFull(error) ? shared::kDiskIsFull
                               : shared::outputNameCannotBeUsed(std::strerror(error));
  }
}

std::string outputNotWritable(int error) {
  if (isDiskFull(error)) return shared::kDiskIsFull;
  return std::string("the output cannot be written: ") + std::strerror(error);
}

std::string encoderCannotStart(int error) {
  return std::string("the encoder cannot start: ") + std::strerror(error);
}

std::string reasonOfEncodeFailure(const ProgressFilter& filter, int exitCode) {
  if (filter.diskFull()) return shared::kDiskIsFull;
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
  return shared::kCannotBeReadAsSound;
}

}  // namespace conv
