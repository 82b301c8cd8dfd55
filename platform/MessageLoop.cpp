/*
 * Hands out the installed loop, else a PlainMessageLoop made on first use and kept for the
 * program's life.
 */
#include "platform/MessageLoop.h"

#include "platform/PlainMessageLoop.h"

namespace platform {
namespace {
MessageLoop* installed = nullptr;
}

MessageLoop& messageLoop() {
  if (installed) return *installed;
  static PlainMessageLoop plain;
  return plain;
}

void setMessageLoop(MessageLoop* loop) { installed = loop; }

}  // namespace platform
