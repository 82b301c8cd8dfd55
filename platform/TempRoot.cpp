#include "platform/TempRoot.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

// 0 when folder was made; otherwise mkdir's errno.
int makeFolder(const std::string& folder) { return ::mkdir(folder.c_str(), 0700) == 0 ? 0 : errno; }

}  // namespace

std::string privateFolderRefusal(const std::string& folder, bool makeMissingParent) {
  if (folder.empty()) return "no folder is named";
  int failed = makeFolder(folder);
  if (failed == ENOENT && makeMissingParent) {
    // A missing parent (a new user's ~/.cache): one level is made, private too. When that fails,
    // its reason is the folder's.
    const std::string parent = parentOf(folder);
    const int parentFailed = parent.empty() ? ENOENT : makeFolder(parent);
    failed = parentFailed == 0 || parentFailed == EEXIST ? makeFolder(folder) : parentFailed;
  }
  struct stat st {};
  if (::lstat(folder.c_str(), &st) != 0) {
    // The failed mkdir says why; the lstat only says that nothing is there.
    const int why = failed != 0 && failed != EEXIST ? failed : errno;
    return std::string("it cannot be made: ") + std::strerror(why);
  }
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

std::string fallbackTempRoot() {
  const char* tmp = std::getenv("TMPDIR");
  std::string system = absolute(tmp) ? tmp : "/tmp";
  while (system.size() > 1 && system.back() == '/') system.pop_back();
  if (system == "/") system.clear();
  // The user's number, not a random name: every start of this user finds the same folder, so
  // that it holds one lock and a start sweeps what a killed Quorlin left there.
  return system + "/quorlin-" + std::to_string(getuid());
}

std::optional<TempRootRefusal> tempRootRefusal() {
  const std::string preferred = preferredTempRoot();
  std::string why = privateFolderRefusal(preferred);
  if (why.empty()) return std::nullopt;
  std::string fallback = fallbackTempRoot();
  // The system's temporary folder is there on every system that has one; none is made here.
  std::string fallbackWhy = privateFolderRefusal(fallback, /*makeMissingParent=*/false);
  return TempRootRefusal{preferred, std::move(why), std::move(fallback), std::move(fallbackWhy)};
}

std::optional<std::string> tempRoot() {
  const auto refusal = tempRootRefusal();
  if (!refusal) return preferredTempRoot();
  if (!refusal->fallbackServes()) return std::nullopt;
  return refusal->fallback;
}

std::optional<std::string> lockFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); absolute(runtime)) {
    const std::string folder = std::string(runtime) + "/quorlin";
    if (privateFolderRefusal(folder).empty()) return folder;
  }
  return tempRoot();
}

}  // namespace platform
