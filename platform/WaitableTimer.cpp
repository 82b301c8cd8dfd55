/*
 * Keeps named one-shot timers on timerfd descriptors, in one process-wide table guarded by a
 * mutex. byName holds one Timer per name, and byHandle maps each handle to its Timer, so several
 * handles can share one descriptor. createWaitableTimer makes the named timer or reuses it, and
 * hands out a fresh handle. The other calls look the handle up through find, which copies the
 * shared_ptr under the lock, so the Timer object outlives the lock. Each Timer counts its handles,
 * and closeTimer drops the name and closes the descriptor with the last handle.
 */
#include "platform/WaitableTimer.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>

namespace platform {
namespace {

struct Timer {
  std::string name;
  int fd = -1;
  // The number of byHandle entries that point at this timer.
  int handles = 0;
};

struct Table {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<Timer>> byName;
  std::map<int, std::shared_ptr<Timer>> byHandle;
  // Handles start at 1, so 0 is left free as the failure return of createWaitableTimer.
  int nextHandle = 1;
};

Table& table() {
  static Table t;
  return t;
}

std::shared_ptr<Timer> find(int handle) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.byHandle.find(handle);
  return it == t.byHandle.end() ? nullptr : it->second;
}

}  // namespace

int createWaitableTimer(const std::string& name, int* lastError) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  int error = 0;
  std::shared_ptr<Timer> timer;
  auto it = t.byName.find(name);
  if (it != t.byName.end()) {
    timer = it->second;
    // The existing timer is shared as it stands, armed or not, and still gets its own new handle.
    error = kErrorAlreadyExists;
  } else {
    // Non-blocking, so a read or poll on it never waits; the monotonic clock keeps wall-clock
    // changes from moving the due time.
    int fd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    if (fd < 0) {
      if (lastError) *lastError = errno;
      return 0;
    }
    timer = std::make_shared<Timer>();
    timer->name = name;
    timer->fd = fd;
    t.byName[name] = timer;
  }
  int handle = t.nextHandle++;
  timer->handles++;
  t.byHandle[handle] = timer;
  if (lastError) *lastError = error;
  return handle;
}

bool setWaitableTimer(int handle, uint32_t dueLow, uint32_t dueHigh) {
  auto timer = find(handle);
  if (!timer) return false;
  // E.g. dueHigh 0xFFFFFFFF and dueLow 0xFFFF3CB0 give -50000, i.e. 5,000,000 ns: 0 s and
  // 5,000,000 ns, which is 5 ms.
  const int64_t due = static_cast<int64_t>((static_cast<uint64_t>(dueHigh) << 32) | dueLow);
  // timerfd fires once at it_value; a zero it_value would disarm it, so "now" is 1 ns.
  int64_t nanoseconds = due < 0 ? -due * 100 : 1;
  // A product that does not come out positive falls back to firing at once.
  if (nanoseconds <= 0) nanoseconds = 1;
  itimerspec when{};
  when.it_value.tv_sec = nanoseconds / 1'000'000'000;
  when.it_value.tv_nsec = nanoseconds % 1'000'000'000;
  // Re-arming clears an expiry that was not yet read, so the timer is non-signalled again.
  return timerfd_settime(timer->fd, 0, &when, nullptr) == 0;
}

int timerDescriptor(int handle) {
  auto timer = find(handle);
  return timer ? timer->fd : -1;
}

bool isTimerSignalled(int handle) {
  auto timer = find(handle);
  if (!timer) return false;
  pollfd p{timer->fd, POLLIN, 0};
  // A poll with zero timeout: the descriptor is readable while an expiry is waiting unread, which
  // is the signalled state.
  return poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

bool closeTimer(int handle) {
  auto& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.byHandle.find(handle);
  if (it == t.byHandle.end()) return false;
  auto timer = it->second;
  t.byHandle.erase(it);
  if (--timer->handles == 0) {
    t.byName.erase(timer->name);
    // The descriptor is closed only with the last handle, since the other handles share it.
    close(timer->fd);
  }
  return true;
}

}  // namespace platform
