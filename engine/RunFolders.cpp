/*
 * Checks the output folder and output names through POSIX calls, and returns the system's own
 * error text as each refusal, with "" meaning none. Each of these checks first refuses a name
 * holding a NUL byte, because c_str() would end the name there.
 */
#include "engine/RunFolders.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "shared/OutputName.h"

namespace engine {
namespace {

const std::string kNulInName = "its name holds a NUL byte, which no folder name can hold";

// Less room than this counts as a full disk: a tool that ran out of room leaves less than one of
// its writes free.
constexpr uint64_t kFullBelowBytes = 1024 * 1024;

bool holdsNul(const std::string& path) { return path.find('\0') != std::string::npos; }

}  // namespace

std::string makeOutputFolder(const std::string& folderText) {
  if (holdsNul(folderText)) return kNulInName;
  // An empty text makes no folder and reports nothing. errno is read only after mkdir has failed.
  if (folderText.empty() || mkdir(folderText.c_str(), 0777) == 0 || errno == EEXIST) return "";
  return std::strerror(errno);
}

std::string outputFolderRefusal(const std::string& folder) {
  if (holdsNul(folder)) return kNulInName;
  struct stat st {};
  if (stat(folder.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return std::strerror(ENOTDIR);
  if (access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return "";
}

std::string outputNameRefusal(const std::string& path) {
  if (holdsNul(path)) return kNulInName;
  return shared::outputNameRefusal(path);
}

bool diskIsFull(const std::string& path) {
  struct statvfs fs {};
  if (holdsNul(path) || statvfs(path.c_str(), &fs) != 0) return false;
  // f_bavail counts the blocks free to unprivileged users, each f_frsize bytes. For example, 200
  // blocks of 4096 bytes give 819200 bytes, which is under 1 MiB, so the disk counts as full. A
  // failed statvfs counts as not full.
  return uint64_t(fs.f_bavail) * fs.f_frsize < kFullBelowBytes;
}

}  // namespace engine
