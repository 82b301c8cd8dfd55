/*
 * Reads a file's stat data, links followed, into a stamp of identity, size, kind and times in
 * nanoseconds.
 */
#include "platform/FileStamp.h"

#include <sys/stat.h>

namespace platform {

std::optional<FileStamp> fileStamp(const std::string& path) {
  struct stat st {};
  // A NUL byte would cut the name short to another file's.
  if (path.empty() || path.find('\0') != std::string::npos || stat(path.c_str(), &st) != 0)
    return std::nullopt;
  constexpr int64_t kNs = 1000000000;
  FileStamp stamp;
  stamp.device = uint64_t(st.st_dev);
  stamp.inode = uint64_t(st.st_ino);
  // Seconds times 10^9 plus nanoseconds: 2 s and 500 ns give 2000000500 ns.
  stamp.modifiedNs = int64_t(st.st_mtim.tv_sec) * kNs + st.st_mtim.tv_nsec;
  stamp.changedNs = int64_t(st.st_ctim.tv_sec) * kNs + st.st_ctim.tv_nsec;
  stamp.size = uint64_t(st.st_size);
  stamp.regular = S_ISREG(st.st_mode);
  return stamp;
}

}  // namespace platform
