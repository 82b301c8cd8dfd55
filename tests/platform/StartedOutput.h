// What a program started as a tool writes, read to the end of its pipe.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/Pipe.h"
#include "platform/Process.h"

// Starts commandLine through startProcess and returns everything it writes; "" (and a failure)
// when it does not start.
inline std::string startedOutput(const std::string& commandLine) {
  platform::PipeEnds pipe;
  if (!platform::createPipe(pipe, nullptr)) {
    ADD_FAILURE() << "no pipe";
    return "";
  }
  const pid_t pid = platform::startProcess(commandLine, pipe.writeEnd, nullptr);
  platform::closeDescriptor(pipe.writeEnd);
  std::string out;
  if (pid > 0) {
    char buf[256];
    size_t n = 0;
    while (platform::readPipe(pipe.readEnd, buf, sizeof buf, &n) && n > 0) out.append(buf, n);
  } else {
    ADD_FAILURE() << "cannot start " << commandLine;
  }
  platform::closeDescriptor(pipe.readEnd);
  if (pid > 0) platform::releaseProcess(pid);
  return out;
}
