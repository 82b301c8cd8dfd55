// The actions of the stop signals (SIGTERM, SIGINT, SIGHUP) set for a while in the test's own
// process, and so in the programs it starts meanwhile, whatever the test was started with (a
// background job ignores SIGINT).
#pragma once

#include <csignal>

using Handler = void (*)(int);

// Gives the three signals the action given (the default unless told; with only, that one signal
// alone, the others the default) for the object's life.
class ScopedActions {
 public:
  explicit ScopedActions(Handler action = SIG_DFL, int only = 0) {
    for (int i = 0; i < 3; ++i) {
      struct sigaction set {};
      set.sa_handler = only == 0 || only == kSignals[i] ? action : SIG_DFL;
      sigemptyset(&set.sa_mask);
      sigaction(kSignals[i], &set, &before_[i]);
    }
  }
  ~ScopedActions() {
    for (int i = 0; i < 3; ++i) sigaction(kSignals[i], &before_[i], nullptr);
  }
  ScopedActions(const ScopedActions&) = delete;
  ScopedActions& operator=(const ScopedActions&) = delete;

  static constexpr int kSignals[3] = {SIGTERM, SIGINT, SIGHUP};

 private:
  struct sigaction before_[3] = {};
};
