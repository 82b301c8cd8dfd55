// The thread's message loop, as the engine sees it: handle what is pending, or sleep until a
// descriptor becomes readable while handling whatever arrives meanwhile.
#pragma once

namespace platform {

class MessageLoop {
 public:
  virtual ~MessageLoop() = default;

  // Handles every message that is waiting now, then returns.
  virtual void processPending() = 0;

  // Sleeps until fd is readable or messages arrive. Returns 0 when fd is readable, 1 when
  // messages arrived first (the caller processes them and waits again), -1 when waiting failed.
  virtual int waitForDescriptorOrMessages(int fd) = 0;
};

// The loop the engine uses; a PlainMessageLoop until the program installs another.
MessageLoop& messageLoop();

// Installs a loop (not owned); nullptr goes back to the plain one.
void setMessageLoop(MessageLoop* loop);

}  // namespace platform
