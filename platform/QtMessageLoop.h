// The message loop of the program: Qt's event loop, woken by a descriptor through a notifier.
#pragma once

#include "platform/MessageLoop.h"

namespace platform {

class QtMessageLoop : public MessageLoop {
 public:
  void processPending() override;
  int waitForDescriptorOrMessages(int fd) override;
};

}  // namespace platform
