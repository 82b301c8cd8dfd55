// The file an encode writes into: made beside the output under a short hidden name that holds
// conv's process id and keeps the output's extension, locked for as long as it is conv's, and put
// in the output's place only when the encode has succeeded.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/UniqueFd.h"
#include "tools/conv/FailureReason.h"

namespace conv {

class TempOutput {
 public:
  // The system calls through which the file is read back and its writes are checked at a close;
  // tests put failing ones in their place, as no local file system fails a close.
  struct FileCalls {
    std::function<ssize_t(int fd, void* buffer, std::size_t size, off_t offset)> readAt = ::pread;
    std::function<int(int fd)> close = ::close;
  };

  TempOutput();
  explicit TempOutput(FileCalls calls);
  ~TempOutput();  // removes the file unless it was committed
  TempOutput(const TempOutput&) = delete;
  TempOutput& operator=(const TempOutput&) = delete;

  // Makes an empty file in finalPath's folder and takes an exclusive lock on it (flock), held
  // until the file is committed or removed. First removes from that folder the temporary files
  // that a conv which no longer runs left behind (a kill -9 leaves one). Returns false with
  // *failure set.
  bool create(const std::string& finalPath, Failure* failure);
  const std::string& path() const { return path_; }
  // The open descriptor of the file, which holds the lock (for writers of our own); -1 when
  // there is no file.
  int fd() const { return file_.get(); }
  // Reads up to size bytes of the file from offset through that descriptor (the name lies in a
  // folder that others may write to). Returns the bytes read, 0 at the end of the file, or -1 with
  // errno set.
  ssize_t readAt(void* buffer, std::size_t size, off_t offset) const;

  // Returns false with *failure set when writes to the file were lost on their way to the disk
  // (a network file system may say so only when a descriptor is closed).
  bool flush(Failure* failure);
  // Renames the file over the output, then lets the lock go. Returns false with *failure set
  // (the temporary file is then removed).
  bool commit(Failure* failure);
  // Removes the file (nothing happens when there is none).
  void discard();

  // The process id in a temporary file's name (".conv-<pid>-XXXXXX" and an optional extension);
  // 0 when name is not one.
  static pid_t ownerOf(std::string_view name);

 private:
  FileCalls calls_;
  std::string path_;
  std::string finalPath_;
  platform::UniqueFd file_;
};

}  // namespace conv
