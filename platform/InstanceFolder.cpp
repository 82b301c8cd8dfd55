#include "platform/InstanceFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "platform/FolderTree.h"
#include "platform/OldTempFiles.h"
#include "platform/SingleInstance.h"
#include "platform/TempRoot.h"

namespace platform {
namespace {

constexpr std::string_view kHead = "run-";
constexpr std::size_t kTailLength = 6;  // mkdtemp's XXXXXX

// A start whose new folder (or the fallback root it lies in) another Quorlin removes first tries
// again.
constexpr int kMakeAttempts = 10;

const std::string kLock(kInstanceLockName);

struct HeldFolder {
  std::string root;
  std::string folder;
  std::unique_ptr<InstanceLock> lock;
};

std::optional<HeldFolder>& held() {
  static std::optional<HeldFolder> folder;
  return folder;
}

// The temp root whose leftovers this process has removed last.
std::string& sweptRoot() {
  static std::string root;
  return root;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the lock file at folder is the one held through lockFd (the folder may have been
// removed or replaced by someone else).
bool lockStillThere(const std::string& folder, int lockFd) {
  struct stat onDisk {};
  struct stat open {};
  return ::lstat((folder + "/" + kLock).c_str(), &onDisk) == 0 && ::fstat(lockFd, &open) == 0 &&
         sameFile(onDisk, open);
}

// Removes the folder name of parentFd, open as folderFd, whose lock this process holds: its
// contents, then the lock file, then the folder. Returns false when anything stays.
bool removeLockedFolder(int parentFd, const std::string& name, int folderFd) {
  if (!removeFolderContents(folderFd, kLock)) return false;
  if (::unlinkat(folderFd, kLock.c_str(), 0) != 0 && errno != ENOENT) return false;
  return ::unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

// A new instance folder in root, its lock held; nothing when none can be made.
std::optional<HeldFolder> makeFolderIn(const std::string& root) {
  for (int attempt = 0; attempt < kMakeAttempts; ++attempt) {
    std::string name = root + "/" + std::string(kHead) + std::string(kTailLength, 'X');
    if (!::mkdtemp(name.data())) return std::nullopt;  // mode 0700
    // Until its lock is held another start's sweep may take the folder: it then removes it.
    const UniqueFd folder = openFolderAt(AT_FDCWD, name);
    if (!folder) continue;
    auto lock = std::make_unique<InstanceLock>(folder.get(), kLock);
    if (lock->state() != InstanceLock::State::Held) continue;
    if (!lockStillThere(name, lock->descriptor())) continue;
    return HeldFolder{root, std::move(name), std::move(lock)};
  }
  return std::nullopt;
}

}  // namespace

bool isInstanceFolderName(std::string_view name) {
  if (name.size() != kHead.size() + kTailLength || name.substr(0, kHead.size()) != kHead)
    return false;
  for (char c : name.substr(kHead.size())) {
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!letterOrDigit) return false;
  }
  return true;
}

std::optional<std::string> instanceFolder() {
  auto& folder = held();
  for (int attempt = 0; attempt < kMakeAttempts; ++attempt) {
    const std::optional<std::string> root = tempRoot();
    if (!root) return std::nullopt;
    if (folder && folder->root == *root &&
        lockStillThere(folder->folder, folder->lock->descriptor()))
      return folder->folder;
    // Another temp root serves now (or the folder was taken away): the old one goes.
    if (folder && folder->root != *root) removeInstanceFolder();
    folder.reset();
    if (sweptRoot() != *root) {
      sweepInstanceFolders(*root);
      removeOldTempFiles(*root);
      // A Quorlin killed while the fallback served left it behind; nobody else looks there.
      if (*root != fallbackTempRoot()) removeUnusedFallbackRoot();
      sweptRoot() = *root;
    }
    folder = makeFolderIn(*root);
    if (folder) return folder->folder;
    // An ending Quorlin may have removed the fallback root in the meantime: it is made again.
    struct stat st {};
    if (::lstat(root->c_str(), &st) == 0) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> heldInstanceFolder() {
  if (!held()) return std::nullopt;
  return held()->folder;
}

bool removeInstanceFolder() {
  auto& folder = held();
  if (!folder) return true;
  const std::string& path = folder->folder;
  const UniqueFd parent = openFolderAt(AT_FDCWD, path.substr(0, path.rfind('/')));
  const std::string name = path.substr(path.rfind('/') + 1);
  const UniqueFd own = parent ? openFolderAt(parent.get(), name) : UniqueFd();
  const bool gone = own ? removeLockedFolder(parent.get(), name, own.get())
                        : errno == ENOENT;  // someone else removed it already
  if (gone) folder.reset();                 // the lock goes with it
  return gone;
}

std::vector<std::string> sweepInstanceFolders(const std::string& root) {
  std::vector<std::string> removed;
  const UniqueFd rootFd = openFolderAt(AT_FDCWD, root);
  if (!rootFd) return removed;
  const auto names = namesIn(rootFd.get());
  if (!names) return removed;
  for (const std::string& name : *names) {
    if (!isInstanceFolderName(name)) continue;
    struct stat st {};
    if (::fstatat(rootFd.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
    const UniqueFd folder = openFolderAt(rootFd.get(), name);
    if (!folder) continue;
    // A running Quorlin holds its folder's lock; a missing lock file is made here, so that a
    // start that has only just made the folder and this sweep agree on one lock.
    InstanceLock lock(folder.get(), kLock);
    if (lock.state() != InstanceLock::State::Held) continue;
    if (removeLockedFolder(rootFd.get(), name, folder.get())) removed.push_back(name);
  }
  return removed;
}

bool removeUnusedFallbackRoot() {
  const std::string root = fallbackTempRoot();
  const std::size_t slash = root.rfind('/');
  const UniqueFd parent = openFolderAt(AT_FDCWD, slash == 0 ? "/" : root.substr(0, slash));
  if (!parent) return errno == ENOENT;
  const std::string name = root.substr(slash + 1);
  struct stat st {};
  if (::fstatat(parent.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  // A name that another user (or a link) took is theirs.
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) return false;
  const UniqueFd folder = openFolderAt(parent.get(), name);
  if (!folder) return false;
  sweepInstanceFolders(root);
  // The lock file goes only while its lock is held here: a Quorlin that opened it meanwhile then
  // finds the name gone and makes the file anew (see InstanceLock).
  struct stat lockFile {};
  if (::fstatat(folder.get(), kInstanceLockFileName, &lockFile, AT_SYMLINK_NOFOLLOW) == 0) {
    const InstanceLock lock(folder.get(), kInstanceLockFileName);
    if (lock.state() != InstanceLock::State::Held) return false;
    if (::unlinkat(folder.get(), kInstanceLockFileName, 0) != 0 && errno != ENOENT) return false;
  }
  // Whatever else is in it (a running Quorlin's folder) keeps it.
  return ::unlinkat(parent.get(), name.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

}  // namespace platform
