#include "platform/OldTempFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "platform/FolderTree.h"

namespace platform {
namespace {

// Whether the entry name of folderFd is a plain file of this user, not written for the age.
bool leftBehind(int folderFd, const char* name) {
  struct stat st {};
  if (::fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  if (!S_ISREG(st.st_mode) || st.st_uid != ::getuid()) return false;
  // The last write: the decode writes the WAV up to its end, and nothing writes it afterwards.
  const auto age = std::chrono::seconds(kOldTempFileAge).count();
  return std::time(nullptr) - st.st_mtime > age;
}

}  // namespace

std::vector<std::string> removeOldTempFiles(const std::string& root) {
  std::vector<std::string> removed;
  const UniqueFd rootFd = openFolderAt(AT_FDCWD, root);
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
