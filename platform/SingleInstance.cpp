#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/TempRoot.h"

namespace platform {
namespace {

// A lock file is removed by an ending holder (the fallback folder goes at the end); a taker that
// opened it just before tries this often with the file then under that name.
constexpr int kLockAttempts = 10;

// Whether name in folderFd is still the file open as fd.
bool stillNamed(int folderFd, const std::string& name, int fd) {
  struct stat named {};
  struct stat open {};
  return ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Held for the life of the process, or until the end lets it go.
std::unique_ptr<InstanceLock>& heldLock() {
  static std::unique_ptr<InstanceLock> held;
  return held;
}

std::string& heldLockPath() {
  static std::string path;
  return path;
}

}  // namespace

InstanceLock::InstanceLock(const std::string& path) : InstanceLock(AT_FDCWD, path) {}

InstanceLock::InstanceLock(int folderFd, const std::string& name) {
  if (name.empty()) return;
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    // O_CLOEXEC: a tool still running after the program has ended must not keep the lock.
    fd_.reset(::openat(folderFd, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd_) return;
    int result;
    do {
      result = ::flock(fd_.get(), LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
      state_ = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
      fd_.reset();
      return;
    }
    if (stillNamed(folderFd, name, fd_.get())) {
      state_ = State::Held;
      return;
    }
    fd_.reset();  // its holder removed it before letting go: the name now leads elsewhere
  }
}

std::string instanceLockPath() {
  const std::optional<std::string> folder = lockFolder();
  return folder ? *folder + "/" + kInstanceLockFileName : std::string();
}

bool anotherInstanceRunning() {
  auto& held = heldLock();
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    const std::string path = instanceLockPath();
    if (held && path == heldLockPath()) return false;
    auto lock = std::make_unique<InstanceLock>(path);
    switch (lock->state()) {
      case InstanceLock::State::HeldByAnother:
        return true;
      case InstanceLock::State::Held:
        held = std::move(lock);
        heldLockPath() = path;
        return false;
      case InstanceLock::State::Unavailable:
        // The folder may have gone with an ending Quorlin in the meantime: it is made again.
        if (path.empty()) return false;
        break;
    }
  }
  return false;
}

void releaseInstanceLock() {
  heldLock().reset();
  heldLockPath().clear();
}

}  // namespace platform
