// A message loop without a window system: messages are functions posted to it, from any thread.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

#include "platform/MessageLoop.h"

namespace platform {

class PlainMessageLoop : public MessageLoop {
 public:
  PlainMessageLoop();
  ~PlainMessageLoop() override;
  PlainMessageLoop(const PlainMessageLoop&) = delete;
  PlainMessageLoop& operator=(const PlainMessageLoop&) = delete;

  // Queues a message; it runs on the loop's thread at its next processing. Thread-safe.
  void post(std::function<void()> message);

  void processPending() override;
  int waitForDescriptorOrMessages(int fd) override;

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> queue_;
  int wakeFd_ = -1;
};

}  // namespace platform
