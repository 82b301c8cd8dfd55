// Owners of a file descriptor and of an open folder listing, closed on every path out of a scope.
// Header only and plain POSIX, so that conv can use them too.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

namespace platform {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) reset(other.release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  explicit operator bool() const { return valid(); }

  // Gives the descriptor up without closing it; -1 when none is held.
  int release() { return std::exchange(fd_, -1); }

  // Closes what is held (its result unread) and takes fd instead.
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

  // Closes what is held and says whether the close worked (true when nothing was held), for
  // writers whose last data may only fail at the close. errno tells why on false. EINTR counts as
  // closed: Linux has let the descriptor go by then, and closing it again could hit another one.
  bool close() {
    const int fd = release();
    return fd < 0 || ::close(fd) == 0 || errno == EINTR;
  }

 private:
  int fd_ = -1;
};

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};
// An open folder listing; empty when opendir failed.
using UniqueDir = std::unique_ptr<DIR, DirCloser>;

}  // namespace platform
