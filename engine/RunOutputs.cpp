#include "engine/RunOutputs.h"

#include <algorithm>

namespace engine {

std::string RunOutputs::freeSuffix(EncoderLineValues values) const {
  values.outSuffix.clear();
  for (int number = 2;; ++number) {
    const auto path = outputPath(values);
    if (!path || !writtenByThisRun(*path)) return values.outSuffix;
    values.outSuffix = " (" + std::to_string(number) + ")";
  }
}

bool RunOutputs::noteIfWritten(const std::string& path,
                               const std::optional<platform::FileStamp>& before) {
  const auto after = platform::fileStamp(path);
  if (!after || !after->regular || after->size == 0) return false;
  if (before && *before == *after) return false;  // untouched
  written_.push_back(*after);
  return true;
}

bool RunOutputs::writtenByThisRun(const std::string& path) const {
  const auto now = platform::fileStamp(path);
  if (!now) return false;
  return std::any_of(written_.begin(), written_.end(),
                     [&](const platform::FileStamp& w) { return platform::sameFile(w, *now); });
}

}  // namespace engine
