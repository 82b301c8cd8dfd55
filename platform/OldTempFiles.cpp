#include "platform/OldTempFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include "platform/FolderTree.h"

namespace platform {
namespace {

// Whether the entry name of folderFd is a plain file of this user, unchanged for the age.
bool leftBehind(int folderFd, const char* name) {
  struct stat st {};
  if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISREG(st.st_mode) || st.st_uid != ::getuid()) return false;
  const std::time_t changed = std::max(st.st_mtime, st.st_ctime);
  const auto age = std::chrono::seconds(kOldTempFileAge).count();
  return std::time(nullptr) - changed > age;
}

}  // namespace

std::vector<std::string> removeOldTempFiles(const std::string& root) {
  std::vector<std::string> removed;
  const UniqueFd rootFd = openFolderAt(AT_FDCWD, root.c_str());
  if (!rootFd) return removed;
  if (const UniqueFd tmp = openFolderAt(rootFd.get(), "tmp");
      tmp && leftBehind(tmp.get(), "tmp.wav") && ::unlinkat(tmp.get(), "tmp.wav", 0) == 0) {
    removed.push_back(root + "/tmp/tmp.wav");
  }
  if (leftBehind(rootFd.get(), "11.txt") && ::unlinkat(rootFd.get(), "11.txt", 0) == 0)
    removed.push_back(root + "/11.txt");
  return removed;
}

}  // namespace platform
