// The file an encode writes into: made beside the output under a short hidden name that holds
// conv's process id and keeps the output's extension, put in the output's place only when the
// encode has succeeded.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "tools/conv/FailureReason.h"

namespace conv {

class TempOutput {
 public:
  TempOutput() = default;
  ~TempOutput();  // removes the file unless it was committed
  TempOutput(const TempOutput&) = delete;
  TempOutput& operator=(const TempOutput&) = delete;

  // Makes an empty file in finalPath's folder, first removing from that folder the temporary
  // files that a conv which no longer runs left behind (a kill -9 leaves one). Returns false with
  // *failure set.
  bool create(const std::string& finalPath, Failure* failure);
  const std::string& path() const { return path_; }
  // The open descriptor of the file (for writers of our own); -1 once closed.
  int fd() const { return fd_; }
  // Closes the descriptor. Returns false with *failure set when the close failed (the last
  // writes may then be lost).
  bool closeFd(Failure* failure = nullptr);

  // Closes the file and renames it over the output. Returns false with *failure set (the
  // temporary file is then removed).
  bool commit(Failure* failure);
  // Removes the file (nothing happens when there is none).
  void discard();

  // The process id in a temporary file's name (".conv-<pid>-XXXXXX" and an optional extension);
  // 0 when name is not one.
  static pid_t ownerOf(std::string_view name);

 private:
  std::string path_;
  std::string finalPath_;
  int fd_ = -1;
};

}  // namespace conv
