#include "tools/conv/TempOutput.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>

namespace conv {

namespace {

const std::size_t kLongestName = 255;  // bytes in one name of a path, on the usual file systems
const std::string_view kHead = ".conv-";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether the name in folder still names the file open on fd.
bool stillNamed(int fd, int folder, const char* name) {
  struct stat held {};
  struct stat named {};
  return fstat(fd, &held) == 0 && fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Removes the temporary files in folder that no running conv holds. Each conv locks its file
// from just after making it until it is put in place or removed, on whichever machine it runs (a
// home folder on the network serves several, and a process id from another machine means nothing
// here): a file whose lock is taken is never removed. A file whose process id is alive here is
// kept too, as its conv may not have taken the lock yet; a process id that another program has
// taken over only leaves the file for a later run.
void removeStaleFiles(const std::string& folder) {
  platform::UniqueDir dir(opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return;
  const int folderFd = dirfd(dir.get());
  while (dirent* entry = readdir(dir.get())) {
    pid_t owner = TempOutput::ownerOf(entry->d_name);
    if (owner <= 0 || owner == getpid()) continue;
    if (kill(owner, 0) == 0 || errno != ESRCH) continue;
    platform::UniqueFd file(
        openat(folderFd, entry->d_name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!file || flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
    // Its conv may have put it in place in the meantime: then the name is gone or another's.
    struct stat st {};
    if (fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (stillNamed(file.get(), folderFd, entry->d_name)) unlinkat(folderFd, entry->d_name, 0);
  }
}

}  // namespace

TempOutput::TempOutput() = default;
TempOutput::TempOutput(FileCalls calls) : calls_(std::move(calls)) {}
TempOutput::~TempOutput() { discard(); }

bool TempOutput::create(const std::string& finalPath, Failure* failure) {
  finalPath_ = finalPath;
  std::size_t slash = finalPath.find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : finalPath.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
  std::size_t dot = name.find_last_of('.');
  std::string extension = dot == std::string::npos ? "" : name.substr(dot);

  // The name stays short whatever the output's name: ".conv-<pid>-XXXXXX" and the extension (left
  // out only when it alone would pass the longest name a folder can hold).
  removeStaleFiles(folder);
  std::string head = std::string(kHead) + std::to_string(getpid()) + "-";
  if (head.size() + 6 + extension.size() > kLongestName) extension.clear();
  // Made with the permissions a new file gets (0666 less the umask), as the output would be had
  // FFmpeg written it directly; mkstemp's 0600 would need a chmod, which some file systems
  // (FAT on a memory stick) refuse.
  std::random_device random;
  const std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  int error = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string tail;
    for (int i = 0; i < 6; ++i) tail += letters[random() % letters.size()];
    const std::string path = folder + head + tail + extension;
    platform::UniqueFd file(open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file) {
      error = errno;
      if (error == EEXIST) continue;
      break;
    }
    // Another machine's sweep may have taken the new file before the lock: then it is that
    // sweep's to remove, and another name is tried. A file system without locks leaves the
    // file to the process id in its name, as it always did.
    if (flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) continue;
    } else if (!stillNamed(file.get(), AT_FDCWD, path.c_str())) {
      continue;
    }
    file_ = std::move(file);
    path_ = path;
    return true;
  }
  if (error == 0) error = EEXIST;
  *failure = {outputFolderNotWritable(error), "cannot make a file in the output's folder \"" +
                                                  (folder.empty() ? "." : folder) +
                                                  "\": " + std::strerror(error)};
  return false;
}

ssize_t TempOutput::readAt(void* buffer, std::size_t size, off_t offset) const {
  ssize_t n;
  while ((n = calls_.readAt(file_.get(), buffer, size, offset)) < 0 && errno == EINTR) {
  }
  return n;
}

bool TempOutput::flush(Failure* failure) {
  // A close reports the writes a network file system could not make; closing a second
  // descriptor of the file does so while the first keeps the lock. EINTR counts as closed:
  // Linux has let the descriptor go by then.
  const int second = fcntl(file_.get(), F_DUPFD_CLOEXEC, 0);
  if (second >= 0 && (calls_.close(second) == 0 || errno == EINTR)) return true;
  const int error = errno;
  *failure = {outputNotWritable(error), "cannot write \"" + path_ + "\": " + std::strerror(error)};
  return false;
}

bool TempOutput::commit(Failure* failure) {
  if (!flush(failure)) {
    discard();
    return false;
  }
  if (rename(path_.c_str(), finalPath_.c_str()) != 0) {
    const int error = errno;
    *failure = {outputNotPutInPlace(error), "cannot put the output in place as \"" + finalPath_ +
                                                "\": " + std::strerror(error)};
    discard();
    return false;
  }
  path_.clear();
  file_.reset();
  return true;
}

void TempOutput::discard() {
  // Removed while still locked, so that no sweep takes a file of this name for a left one.
  if (!path_.empty()) unlink(path_.c_str());
  path_.clear();
  file_.reset();
}

pid_t TempOutput::ownerOf(std::string_view name) {
  if (name.substr(0, kHead.size()) != kHead) return 0;
  name.remove_prefix(kHead.size());
  std::size_t digits = 0;
  while (digits < name.size() && isDigit(name[digits])) ++digits;
  if (digits == 0 || digits > 9 || name[0] == '0') return 0;
  std::string_view rest = name.substr(digits);
  if (rest.size() < 7 || rest[0] != '-') return 0;
  for (std::size_t i = 1; i <= 6; ++i) {
    if (!isAlnum(rest[i])) return 0;
  }
  if (rest.size() > 7 && rest[7] != '.') return 0;
  return static_cast<pid_t>(std::stol(std::string(name.substr(0, digits))));
}

}  // namespace conv
