#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/TempRoot.h"

namespace platform {

InstanceLock::InstanceLock(const std::string& path) : InstanceLock(AT_FDCWD, path) {}

InstanceLock::InstanceLock(int folderFd, const std::string& name) {
  if (name.empty()) return;
  // O_CLOEXEC: a tool still running after the program has ended must not keep the lock.
  fd_.reset(::openat(folderFd, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd_) return;
  int result;
  do {
    result = ::flock(fd_.get(), LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = State::Held;
    return;
  }
  state_ = errno == EWOULDBLOCK ? State::HeldByAnother : State::Unavailable;
  fd_.reset();
}

std::string instanceLockPath() {
  const std::optional<std::string> folder = lockFolder();
  return folder ? *folder + "/instance.lock" : std::string();
}

bool anotherInstanceRunning() {
  // Held for the life of the process; never released by hand.
  static std::unique_ptr<InstanceLock> held;
  static std::string heldPath;
  const std::string path = instanceLockPath();
  if (held && path == heldPath) return false;
  auto lock = std::make_unique<InstanceLock>(path);
  const bool another = lock->state() == InstanceLock::State::HeldByAnother;
  if (lock->state() == InstanceLock::State::Held) {
    held = std::move(lock);
    heldPath = path;
  }
  return another;
}

}  // namespace platform
