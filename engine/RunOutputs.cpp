/*
 * Keeps device-and-inode stamps of the outputs one run has written and the sources it has taken
 * up. noteSource and noteIfWritten fill these two lists, and freeSuffix checks each candidate name
 * against them and against the queue. As a result, a numbered name is chosen only when the plain
 * name would land on one of the run's own files.
 */
#include "engine/RunOutputs.h"

#include <algorithm>

namespace engine {
namespace {

bool holds(const std::vector<platform::FileStamp>& stamps, const platform::FileStamp& file) {
  return std::any_of(stamps.begin(), stamps.end(),
                     [&](const platform::FileStamp& s) { return platform::sameFile(s, file); });
}

}  // namespace

void RunOutputs::noteSource(const std::string& path) {
  if (const auto stamp = platform::fileStamp(path)) sources_.push_back(*stamp);
}

std::string RunOutputs::freeSuffix(EncoderLineValues values,
                                   const std::function<std::vector<std::string>()>& queued) const {
  // The queue is read only when a name is taken by some file, and then once.
  std::optional<std::vector<platform::FileStamp>> queuedFiles;
  // queued() is called at most once for each freeSuffix call, and only when a candidate name
  // already exists. Queued paths that give no stamp are left out.
  auto isQueued = [&](const platform::FileStamp& file) {
    if (!queuedFiles) {
      queuedFiles.emplace();
      for (const auto& path : queued()) {
        if (const auto stamp = platform::fileStamp(path)) queuedFiles->push_back(*stamp);
      }
    }
    return holds(*queuedFiles, file);
  };

  values.outSuffix.clear();
  // If a.mp3 was written earlier in this run and "a (2).mp3" does not exist, the first pass finds
  // a.mp3 in written_ and sets " (2)". The second pass finds no file there and returns " (2)".
  for (int number = 2;; ++number) {
    const auto path = outputPath(values);
    if (!path) return values.outSuffix;
    const auto existing = platform::fileStamp(*path);
    if (!existing ||
        !(holds(written_, *existing) || holds(sources_, *existing) || isQueued(*existing))) {
      return values.outSuffix;
    }
    values.outSuffix = " (" + std::to_string(number) + ")";
  }
}

bool RunOutputs::noteIfWritten(const std::string& path,
                               const std::optional<platform::FileStamp>& before) {
  const auto after = platform::fileStamp(path);
  // A missing, non-regular or empty file after the encoder ran counts as no output.
  if (!after || !after->regular || after->size == 0) return false;
  if (before && *before == *after) return false;  // untouched
  written_.push_back(*after);
  return true;
}

}  // namespace engine
