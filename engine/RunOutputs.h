// The output files one run has written, so that a later file of the same run whose output would
// take the same name gets a numbered name instead of replacing it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ToolCommandLines.h"
#include "platform/FileStamp.h"

namespace engine {

class RunOutputs {
 public:
  // "" when the plain output name of values is not a file this run wrote; otherwise " (2)",
  // " (3)", ...: the first whose name is not one. A file of an earlier run does not count, so
  // it is replaced as before.
  std::string freeSuffix(EncoderLineValues values) const;

  // Whether path now holds a complete output written since before was taken (before: the stamp
  // of path just before the encoder started, nothing when there was no file): a non-empty
  // regular file that is another file, or the same one changed. When it does, it is noted as
  // written by this run.
  bool noteIfWritten(const std::string& path, const std::optional<platform::FileStamp>& before);

 private:
  bool writtenByThisRun(const std::string& path) const;

  std::vector<platform::FileStamp> written_;
};

}  // namespace engine
