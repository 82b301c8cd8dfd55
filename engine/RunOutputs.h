// What one run must never write over: the outputs it has written and the files it converts. A
// file whose output would take the name of one of them gets a numbered name instead.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ToolCommandLines.h"
#include "platform/FileStamp.h"

namespace engine {

class RunOutputs {
 public:
  // Notes path as a source the run has taken up (the file it converts now), so that no later
  // output of the run replaces it.
  void noteSource(const std::string& path);

  // "" when the plain output name of values is free; otherwise " (2)", " (3)", ...: the first
  // whose name leads neither to a file this run wrote nor to a source of the run: one noted, or
  // one of queued() (the queue as it stands now, asked only when a name is taken by some file).
  // Files are told apart by device and inode, so a link or a second path to a source counts as that
  // source. Any other existing file (an output of an earlier run) does not count, and is replaced
  // as before.
  std::string freeSuffix(EncoderLineValues values,
                         const std::function<std::vector<std::string>()>& queued) const;

  // Whether path now holds a complete output written since before was taken (before: the stamp
  // of path just before the encoder started, nothing when there was no file): a non-empty
  // regular file that is another file, or the same one changed. When it does, it is noted as
  // written by this run.
  bool noteIfWritten(const std::string& path, const std::optional<platform::FileStamp>& before);

 private:
  std::vector<platform::FileStamp> written_;
  std::vector<platform::FileStamp> sources_;
};

}  // namespace engine
