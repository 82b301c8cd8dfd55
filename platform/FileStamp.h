// What tells one state of a file from another: which file a name leads to, its size and its
// change times, so that a run can see whether a tool wrote a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct FileStamp {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t modifiedNs = 0;
  int64_t changedNs = 0;
  uint64_t size = 0;
  bool regular = false;  // a regular file (after following links)
  bool operator==(const FileStamp&) const = default;
};

// The stamp of what path leads to, links followed; nothing when it leads nowhere (also when it
// holds a NUL byte, which no file name can).
std::optional<FileStamp> fileStamp(const std::string& path);

// True when the stamps name the same file (device and inode), whatever its state.
inline bool sameFile(const FileStamp& a, const FileStamp& b) {
  return a.device == b.device && a.inode == b.inode;
}

}  // namespace platform
