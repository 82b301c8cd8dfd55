// SIGTERM, SIGINT and SIGHUP (a logout, kill, Ctrl+C) caught into a pipe for as long as the
// object lives, so that the program ends in its own event loop, as a close of its window does,
// and never does anything inside a signal handler. A signal that whoever started the program left
// ignored (nohup, a background job of a script) stays ignored, as it does for the tools the
// program starts.
#pragma once

#include <csignal>

#include "platform/UniqueFd.h"

namespace platform {

class TerminationSignals {
 public:
  // Catches the three signals from now on, each but one that is ignored now. One object at a
  // time: while another lives, or when no pipe can be made, nothing is caught and the signals
  // keep their action.
  TerminationSignals();
  // Gives each caught signal back the action it had before.
  ~TerminationSignals();
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  bool catching() const { return readEnd_.valid(); }
  // Readable once one of the signals has arrived; -1 when nothing is caught.
  int descriptor() const { return readEnd_.get(); }
  // Empties the pipe. Returns the last signal that arrived; 0 when none was waiting.
  int take();

 private:
  UniqueFd readEnd_;
  UniqueFd writeEnd_;
  struct sigaction before_[3] = {};
  bool caught_[3] = {};
};

}  // namespace platform
