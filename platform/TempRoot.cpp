#include "platform/TempRoot.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

namespace platform {
namespace {

bool absolute(const char* path) { return path && path[0] == '/'; }

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); absolute(home)) return home;
  if (const passwd* entry = getpwuid(getuid()); entry && absolute(entry->pw_dir))
    return entry->pw_dir;
  return "";
}

std::string parentOf(const std::string& folder) {
  const auto slash = folder.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string() : folder.substr(0, slash);
}

// A fresh private folder; "" when none can be made.
std::string makeFreshFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(absolute(tmp) ? tmp : "/tmp") + "/quorlin-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) return "";
  return buffer.data();
}

// The fresh folder that serves in place of each refused preferred folder, for the process's life.
std::map<std::string, std::string>& freshFolders() {
  static std::map<std::string, std::string> folders;
  return folders;
}

}  // namespace

std::string privateFolderRefusal(const std::string& folder) {
  if (folder.empty()) return "no folder is named";
  if (mkdir(folder.c_str(), 0700) != 0 && errno == ENOENT) {
    // A missing parent (a new user's ~/.cache): one level is made, private too.
    const std::string parent = parentOf(folder);
    if (!parent.empty()) mkdir(parent.c_str(), 0700);
    mkdir(folder.c_str(), 0700);
  }
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0)
    return std::string("it cannot be made: ") + std::strerror(errno);
  if (S_ISLNK(st.st_mode)) return "it is a symbolic link";
  if (!S_ISDIR(st.st_mode)) return "it is not a folder";
  if (st.st_uid != getuid()) return "it belongs to another user";
  if ((st.st_mode & 077) != 0) return "it is open to other users";
  return "";
}

std::string preferredTempRoot() {
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); absolute(cache))
    return std::string(cache) + "/quorlin";
  const std::string home = homeFolder();
  return home.empty() ? std::string() : home + "/.cache/quorlin";
}

std::optional<TempRootRefusal> tempRootRefusal() {
  const std::string preferred = preferredTempRoot();
  std::string why = privateFolderRefusal(preferred);
  if (why.empty()) return std::nullopt;
  // The fresh folder made for this preferred folder serves while it stays private.
  std::string& fresh = freshFolders()[preferred];
  if (fresh.empty() || !privateFolderRefusal(fresh).empty()) fresh = makeFreshFolder();
  return TempRootRefusal{preferred, std::move(why), fresh};
}

std::optional<std::string> tempRoot() {
  const auto refusal = tempRootRefusal();
  if (!refusal) return preferredTempRoot();
  if (refusal->used.empty()) return std::nullopt;
  return refusal->used;
}

std::optional<std::string> lockFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); absolute(runtime)) {
    const std::string folder = std::string(runtime) + "/quorlin";
    if (privateFolderRefusal(folder).empty()) return folder;
  }
  return tempRoot();
}

}  // namespace platform
