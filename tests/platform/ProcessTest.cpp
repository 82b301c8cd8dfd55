#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/Pipe.h"
#include "platform/Process.h"
#include "support/TempFolder.h"

namespace {

pid_t startWatched(const std::string& program, const std::string& args) {
  platform::PipeEnds pipe;
  EXPECT_TRUE(platform::createPipe(pipe, nullptr));
  pid_t pid = platform::startProcess(program + " " + args, pipe.writeEnd, nullptr);
  platform::closeDescriptor(pipe.writeEnd);
  platform::closeDescriptor(pipe.readEnd);
  return pid;
}

}  // namespace

TEST(ProcessList, FindsAProgramByNameInAnyCase) {
  TempFolder dir;
  copyProgram(std::string(QUORLIN_TEST_PROGRAMS_DIR) + "/fake_tool", dir.file("qlwatch"));
  pid_t pid = startWatched(dir.file("qlwatch"), "sleep 2000");
  ASSERT_GT(pid, 0);
  EXPECT_TRUE(platform::isProcessRunning("qlwatch"));
  EXPECT_TRUE(platform::isProcessRunning("QLWATCH"));
  EXPECT_FALSE(platform::isProcessRunning("qlwatc"));  // whole names only
  kill(pid, SIGKILL);
  platform::releaseProcess(pid);
}

TEST(ProcessList, AnEndedChildIsNotRunningAndIsReaped) {
  TempFolder dir;
  copyProgram(std::string(QUORLIN_TEST_PROGRAMS_DIR) + "/fake_tool", dir.file("qlquick"));
  pid_t pid = startWatched(dir.file("qlquick"), "exit 0");
  ASSERT_GT(pid, 0);
  platform::releaseProcess(pid);
  // It becomes a zombie first; the scan must not count it, and must reap it.
  for (int i = 0; i < 100 && platform::isProcessRunning("qlquick"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_FALSE(platform::isProcessRunning("qlquick"));
  EXPECT_FALSE(fileExists("/proc/" + std::to_string(pid)));
}

TEST(StartProcess, AMissingProgramIsReported) {
  platform::PipeEnds pipe;
  ASSERT_TRUE(platform::createPipe(pipe, nullptr));
  int error = 0;
  EXPECT_EQ(platform::startProcess("/no/such/program -x", pipe.writeEnd, &error), -1);
  EXPECT_NE(error, 0);
  EXPECT_EQ(platform::startProcess("   ", pipe.writeEnd, &error), -1);
  platform::closeDescriptor(pipe.writeEnd);
  platform::closeDescriptor(pipe.readEnd);
}
