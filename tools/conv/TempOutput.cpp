#include "tools/conv/TempOutput.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace conv {

namespace {

const std::size_t kLongestName = 255;  // bytes in one name of a path, on the usual file systems

}  // namespace

TempOutput::~TempOutput() { discard(); }

bool TempOutput::create(const std::string& finalPath, std::string* error) {
  finalPath_ = finalPath;
  std::size_t slash = finalPath.find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : finalPath.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
  std::size_t dot = name.find_last_of('.');
  std::string extension = dot == std::string::npos ? "" : name.substr(dot);

  // The name stays short whatever the output's name: ".conv-<pid>-XXXXXX" and the extension (left
  // out only when it alone would pass the longest name a folder can hold).
  std::string head = ".conv-" + std::to_string(getpid()) + "-";
  if (head.size() + 6 + extension.size() > kLongestName) extension.clear();
  std::string pattern = folder + head + "XXXXXX" + extension;
  int fd = mkstemps(pattern.data(), static_cast<int>(extension.size()));
  if (fd < 0) {
    *error = "cannot write in the output's folder \"" + (folder.empty() ? "." : folder) +
             "\": " + std::strerror(errno);
    return false;
  }
  fd_ = fd;
  path_ = pattern;
  return true;
}

void TempOutput::closeFd() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool TempOutput::commit(std::string* error) {
  closeFd();
  mode_t mask = umask(0);
  umask(mask);
  chmod(path_.c_str(), 0666 & ~mask);
  if (rename(path_.c_str(), finalPath_.c_str()) != 0) {
    *error = "cannot put the output in place as \"" + finalPath_ + "\": " + std::strerror(errno);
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

}  // namespace conv
