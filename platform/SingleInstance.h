// One running Quorlin per user: an advisory lock on a file in the private runtime folder (else in
// the temp root), which the system lets go when the process that holds it ends, however it ends.
// The same kind of lock marks each running Quorlin's own folder of temporary files
// (InstanceFolder.h).
#pragma once

#include <string>

#include "platform/UniqueFd.h"

namespace platform {

// An exclusive advisory lock (flock) on one file, taken when the object is made and held until it
// is destroyed. Processes that this one starts do not inherit it. A lock file that its holder
// removed between this object's open and its lock is not taken: the file by that name then is
// opened again.
class InstanceLock {
 public:
  enum class State {
    Held,           // this object holds the lock
    HeldByAnother,  // another open of the file (normally another process) holds it
    Unavailable,    // the file cannot be opened or locked (no folder, not a file, ...)
  };

  explicit InstanceLock(const std::string& path);
  // The same for the file name inside the open folder folderFd; a link by that name is never
  // followed (Unavailable).
  InstanceLock(int folderFd, const std::string& name);
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }
  // The open lock file while the lock is held; -1 otherwise.
  int descriptor() const { return fd_.get(); }

 private:
  UniqueFd fd_;  // closing the last descriptor lets the lock go
  State state_ = State::Unavailable;
};

// The name of the lock file in lockFolder().
inline constexpr const char* kInstanceLockFileName = "instance.lock";

// The lock file: kInstanceLockFileName in lockFolder(); "" when there is no such folder.
std::string instanceLockPath();

// True when another running process of this user holds the instance lock. Otherwise this
// process takes the lock, when it can, and keeps it until it ends or lets it go; later calls then
// return false. A lock that cannot be taken for any other reason (no private folder) also returns
// false, so the program still runs.
bool anotherInstanceRunning();

// Lets go of the lock that anotherInstanceRunning() took, at the end, so that the folder it lies
// in can go too (see removeUnusedFallbackRoot). Nothing happens when no lock is held.
void releaseInstanceLock();

}  // namespace platform
