// SIGTERM, SIGINT and SIGHUP delivered to Qt's event loop: wherever the loop runs (the main loop,
// a run's waits for its tools, a modal box or dialog), the function given is called there. One
// that was ignored when the object was made stays ignored (see TerminationSignals).
#pragma once

#include <QSocketNotifier>
#include <functional>

#include "platform/TerminationSignals.h"

namespace platform {

class QtTerminationSignals {
 public:
  // Catches the signals for as long as the object lives (see TerminationSignals) and calls
  // onSignal from the event loop once for each signal, or burst of signals, that arrives.
  explicit QtTerminationSignals(std::function<void()> onSignal);
  QtTerminationSignals(const QtTerminationSignals&) = delete;
  QtTerminationSignals& operator=(const QtTerminationSignals&) = delete;

  bool catching() const { return caught_.catching(); }

 private:
  TerminationSignals caught_;
  QSocketNotifier notifier_;
  std::function<void()> onSignal_;
};

}  // namespace platform
