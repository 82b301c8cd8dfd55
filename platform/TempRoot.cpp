#include "platform/TempRoot.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

std::string candidate() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return std::string(runtime) + "/quorlin";
  return "/tmp/quorlin-" + std::to_string(getuid());
}

std::optional<std::string> refuse(std::string* whyNot, const std::string& reason) {
  if (whyNot) *whyNot = reason;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> tempRoot(std::string* whyNot) {
  const std::string root = candidate();
  if (mkdir(root.c_str(), 0700) != 0 && errno != EEXIST) {
    return refuse(whyNot, "cannot create " + root + ": " + std::strerror(errno));
  }
  struct stat st {};
  if (lstat(root.c_str(), &st) != 0) {
    return refuse(whyNot, "cannot read " + root + ": " + std::strerror(errno));
  }
  if (S_ISLNK(st.st_mode)) return refuse(whyNot, root + " is a symbolic link");
  if (!S_ISDIR(st.st_mode)) return refuse(whyNot, root + " is not a folder");
  if (st.st_uid != getuid()) return refuse(whyNot, root + " belongs to another user");
  if ((st.st_mode & 077) != 0) return refuse(whyNot, root + " is open to other users");
  return root;
}

}  // namespace platform
