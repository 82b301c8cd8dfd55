#include "tools/conv/TempOutput.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace conv {

namespace {

const std::size_t kLongestName = 255;  // bytes in one name of a path, on the usual file systems
const std::string_view kHead = ".conv-";

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlnum(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Removes the temporary files in folder whose conv no longer runs. A process id that is alive
// again under another program keeps its file: that is only left for a later run.
void removeStaleFiles(const std::string& folder) {
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    pid_t owner = TempOutput::ownerOf(entry->d_name);
    if (owner <= 0 || owner == getpid()) continue;
    if (kill(owner, 0) == 0 || errno != ESRCH) continue;
    unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
}

}  // namespace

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
  std::string path;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    std::string tail;
    for (int i = 0; i < 6; ++i) tail += letters[random() % letters.size()];
    path = folder + head + tail + extension;
    fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    *failure = {outputFolderNotWritable(errno), "cannot make a file in the output's folder \"" +
                                                    (folder.empty() ? "." : folder) +
                                                    "\": " + std::strerror(errno)};
    return false;
  }
  fd_ = fd;
  path_ = path;
  return true;
}

bool TempOutput::closeFd(Failure* failure) {
  if (fd_ < 0) return true;
  // On Linux the descriptor is gone even when close fails, EINTR included.
  const bool closed = close(fd_) == 0 || errno == EINTR;
  fd_ = -1;
  if (!closed && failure) {
    *failure = {outputNotWritable(errno),
                "cannot write \"" + path_ + "\": " + std::strerror(errno)};
  }
  return closed;
}

bool TempOutput::commit(Failure* failure) {
  if (!closeFd(failure)) {
    discard();
    return false;
  }
  if (rename(path_.c_str(), finalPath_.c_str()) != 0) {
    *failure = {outputFolderNotWritable(errno), "cannot put the output in place as \"" +
                                                    finalPath_ + "\": " + std::strerror(errno)};
    discard();
    return false;
  }
  path_.clear();
  return true;
}

void TempOutput::discard() {
  closeFd();
  if (!path_.empty()) unlink(path_.c_str());
  path_.clear();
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
