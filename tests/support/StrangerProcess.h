// A process named like a tool that no runner started: a copy of the test program, sleeping,
// started by the test itself, under this user or another one.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "support/RunningProgram.h"
#include "support/TempFolder.h"

class StrangerProcess {
 public:
  // Starts a copy of fake_tool named `name` that sleeps `ms`. With otherUser it runs as user and
  // group 65534 (through setpriv).
  StrangerProcess(const std::string& name, int ms, bool otherUser = false);

  // Whether it runs under its name (and as the other user when asked for one); false where this
  // test cannot make one, such as another user without root.
  bool started() const { return started_; }
  bool running() { return program_ && program_->running(); }
  pid_t pid() const { return program_ ? program_->pid() : -1; }

 private:
  TempFolder folder_;
  std::unique_ptr<RunningProgram> program_;
  bool started_ = false;
};
