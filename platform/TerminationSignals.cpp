#include "platform/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace platform {
namespace {

constexpr int kCaught[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end, for the handler; -1 while no object catches.
std::atomic<int> handlerPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only use a lock-free value");

// Only what is safe in a handler: one write of the signal's number, errno kept.
void onSignal(int signal) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  const int fd = handlerPipe.load();
  if (fd >= 0) (void)!::write(fd, &number, 1);  // a full pipe already says a signal came
  errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  UniqueFd readEnd(ends[0]);
  UniqueFd writeEnd(ends[1]);
  int none = -1;
  if (!handlerPipe.compare_exchange_strong(none, writeEnd.get())) return;  // another catches
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int i = 0; i < 3; ++i) {
    if (::sigaction(kCaught[i], nullptr, &before_[i]) != 0) continue;
    // Ignored by whoever started the program: that is meant for it, and for the tools it starts.
    if (!(before_[i].sa_flags & SA_SIGINFO) && before_[i].sa_handler == SIG_IGN) continue;
    caught_[i] = ::sigaction(kCaught[i], &action, nullptr) == 0;
  }
  readEnd_ = std::move(readEnd);
  writeEnd_ = std::move(writeEnd);
}

TerminationSignals::~TerminationSignals() {
  if (!catching()) return;
  for (int i = 0; i < 3; ++i) {
    if (caught_[i]) ::sigaction(kCaught[i], &before_[i], nullptr);
  }
  handlerPipe.store(-1);
}

int TerminationSignals::take() {
  int last = 0;
  unsigned char numbers[64];
  ssize_t n;
  while ((n = ::read(readEnd_.get(), numbers, sizeof numbers)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) last = numbers[n - 1];
  }
  return last;
}

}  // namespace platform
