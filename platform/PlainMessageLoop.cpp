/*
 * Posted functions wait in a mutex-guarded queue, and each post adds one to an eventfd, so a wait
 * polls the caller's descriptor and the eventfd together.
 */
#include "platform/PlainMessageLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace platform {

PlainMessageLoop::PlainMessageLoop() : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

PlainMessageLoop::~PlainMessageLoop() {
  if (wakeFd_ >= 0) close(wakeFd_);
}

void PlainMessageLoop::post(std::function<void()> message) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(message));
  }
  uint64_t one = 1;
  if (wakeFd_ >= 0) (void)!write(wakeFd_, &one, sizeof one);
}

void PlainMessageLoop::processPending() {
  uint64_t count;
  // The count is reset before the queue is drained, so a post that lands during the drain leaves
  // the eventfd readable for the next wait.
  if (wakeFd_ >= 0) (void)!read(wakeFd_, &count, sizeof count);
  while (true) {
    std::function<void()> message;
    {
      std::lock_guard lock(mutex_);
      if (queue_.empty()) return;
      message = std::move(queue_.front());
      queue_.pop_front();
    }
    message();
  }
}

int PlainMessageLoop::waitForDescriptorOrMessages(int fd) {
  {
    std::lock_guard lock(mutex_);
    // Messages that are already queued answer at once, without any poll.
    if (!queue_.empty()) return 1;
  }
  pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  int r;
  do {
    r = poll(fds, 2, -1);
  } while (r < 0 && errno == EINTR);
  if (r < 0) return -1;
  if (fds[0].revents & POLLIN) return 0;
  if (fds[0].revents & (POLLERR | POLLNVAL)) return -1;
  // Any other wake, a hangup on fd included, counts as messages arriving.
  return 1;
}

}  // namespace platform
