// A mount on a folder for the object's life, as a fault at the file layer that root cannot write
// past: a small tmpfs, read-only or full, or the folder itself bound over itself read-only. Only
// this thread and the programs it starts see it: the thread first moves into a mount namespace of
// its own. Where mounting is not permitted, ok() is false and why() says what refused.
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
  // The folder bound over itself, read-only: what it holds stays readable, nothing can be written.
  struct ReadOnlyBind {};
  PrivateMount(const std::string& folder, ReadOnlyBind) : folder_(folder) {
    if (!ownNamespace()) return;
    if (mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) {
      why_ = "bind mount: " + std::string(std::strerror(errno));
      return;
    }
    ok_ = true;
    if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
      why_ = "read-only remount: " + std::string(std::strerror(errno));
      umount2(folder_.c_str(), MNT_DETACH);
      ok_ = false;
    }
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
