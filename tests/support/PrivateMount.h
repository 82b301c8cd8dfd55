// A small tmpfs mounted on a folder for the object's life, as a fault at the file layer that root
// cannot write past: read-only, or full. Only this thread and the programs it starts see it: the
// thread first moves into a mount namespace of its own. Where mounting is not permitted, ok() is
// false and why() says what refused.
#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

class PrivateMount {
 public:
  // options: tmpfs's own, such as "size=64k" or "size=64k,mode=0700".
  PrivateMount(const std::string& folder, const std::string& options, bool readOnly = false)
      : folder_(folder) {
    if (!ownNamespace()) return;
    if (mount("quorlin-test", folder.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, options.c_str()) !=
        0) {
      why_ = "mount: " + std::string(std::strerror(errno));
      return;
    }
    ok_ = true;
  }
  ~PrivateMount() {
    if (ok_) umount2(folder_.c_str(), MNT_DETACH);
  }
  PrivateMount(const PrivateMount&) = delete;
  PrivateMount& operator=(const PrivateMount&) = delete;

  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }

 private:
  // Once per thread: a mount namespace of its own, whose mounts never reach anyone else's.
  bool ownNamespace() {
    static thread_local bool own = false;
    if (own) return true;
    if (unshare(CLONE_NEWNS) != 0) {
      why_ = "unshare: " + std::string(std::strerror(errno));
      return false;
    }
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      why_ = "making the mounts private: " + std::string(std::strerror(errno));
      return false;
    }
    own = true;
    return true;
  }

  std::string folder_;
  bool ok_ = false;
  std::string why_;
};
