#include "platform/FolderTree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {
namespace {

// Deeper than any tree Quorlin makes; a deeper one is left rather than followed without end.
constexpr int kDeepest = 16;

bool removeTreeAtDepth(int parentFd, const std::string& name, int depth);

bool removeContentsAtDepth(int dirFd, const std::string& keep, int depth) {
  if (depth > kDeepest) return false;
  // The names first, then the removals: a listing that changes while it is read may skip entries.
  const auto names = namesIn(dirFd);
  if (!names) return false;
  bool all = true;
  for (const std::string& name : *names) {
    if (name != keep) all = removeTreeAtDepth(dirFd, name, depth) && all;
  }
  return all;
}

bool removeTreeAtDepth(int parentFd, const std::string& name, int depth) {
  struct stat st {};
  if (::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return ::unlinkat(parentFd, name.c_str(), 0) == 0 || errno == ENOENT;
  const UniqueFd folder = openFolderAt(parentFd, name);
  if (folder) removeContentsAtDepth(folder.get(), "", depth + 1);
  // Whatever stayed inside keeps the folder too.
  return ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

}  // namespace

UniqueFd openFolderAt(int parentFd, const std::string& name) {
  return UniqueFd(
      ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

std::optional<std::vector<std::string>> namesIn(int dirFd) {
  // A descriptor of the listing's own, read from the start: a copy would share dirFd's place.
  UniqueFd own(::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!own) return std::nullopt;
  UniqueDir listing(::fdopendir(own.get()));
  if (!listing) return std::nullopt;
  own.release();  // the listing closes it
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(listing.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  return names;
}

bool removeFolderContents(int dirFd, const std::string& keep) {
  return removeContentsAtDepth(dirFd, keep, 0);
}

}  // namespace platform
