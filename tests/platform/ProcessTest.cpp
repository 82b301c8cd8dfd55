#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "StartedOutput.h"
#include "platform/Pipe.h"
#include "platform/Process.h"
#include "support/StrangerProcess.h"
#include "support/TempFolder.h"

namespace {

const std::string kFakeTool = std::string(QUORLIN_TEST_PROGRAMS_DIR) + "/fake_tool";

// Asks again for up to two seconds: a started program takes its name a moment after the start.
bool becomesRunning(const std::string& name, bool expected) {
  for (int i = 0; i < 200; ++i) {
    if (platform::isProcessRunning(name) == expected) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// The first child of a process found in the process list; -1 when it has none.
pid_t childOf(pid_t parent) {
  DIR* proc = opendir("/proc");
  pid_t found = -1;
  while (dirent* e = readdir(proc)) {
    std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    auto close = line.rfind(')');
    char state = 0;
    int ppid = 0;
    if (close != std::string::npos &&
        sscanf(line.c_str() + close + 2, "%c %d", &state, &ppid) == 2 && ppid == parent) {
      found = std::atoi(e->d_name);
      break;
    }
  }
  closedir(proc);
  return found;
}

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

// Other users and other programs run tools of the same names; only what a runner started counts.
TEST(ProcessList, AProgramNoRunnerStartedNeverCounts) {
  const std::string name = "qlalien" + std::to_string(getpid());
  StrangerProcess stranger(name, 5000);
  ASSERT_TRUE(stranger.started());
  EXPECT_FALSE(platform::isProcessRunning(name));

  // Also while a started tool of another name runs, so its descendants are looked for.
  TempFolder dir;
  copyProgram(kFakeTool, dir.file("qlother"));
  pid_t tool = startWatched(dir.file("qlother"), "sleep 2000");
  ASSERT_GT(tool, 0);
  ASSERT_TRUE(becomesRunning("qlother", true));
  EXPECT_FALSE(platform::isProcessRunning(name));
  kill(tool, SIGKILL);
  platform::releaseProcess(tool);
}

TEST(ProcessList, AnotherUsersProgramNeverCounts) {
  const std::string name = "qluser" + std::to_string(getpid());
  StrangerProcess stranger(name, 5000, true);
  if (!stranger.started()) GTEST_SKIP() << "no other user can be made to run a program here";
  TempFolder dir;
  copyProgram(kFakeTool, dir.file("qlother"));
  pid_t tool = startWatched(dir.file("qlother"), "sleep 2000");
  ASSERT_GT(tool, 0);
  EXPECT_FALSE(platform::isProcessRunning(name));
  kill(tool, SIGKILL);
  platform::releaseProcess(tool);
}

// A tool may do its work in a child of its own; it counts for as long as it descends from the
// started tool, and no longer once that tool has gone and left it to the system.
TEST(ProcessList, ADescendantOfAStartedToolCountsWhileItsParentLives) {
  TempFolder dir;
  copyProgram(kFakeTool, dir.file("qlwrap"));
  copyProgram(kFakeTool, dir.file("qlgrand"));
  pid_t wrapper = startWatched(dir.file("qlwrap"), "run " + dir.file("qlgrand") + " sleep 3000");
  ASSERT_GT(wrapper, 0);
  EXPECT_TRUE(becomesRunning("qlgrand", true));
  EXPECT_TRUE(platform::isProcessRunning("QLGRAND"));
  EXPECT_TRUE(platform::isProcessRunning("qlwrap"));
  EXPECT_FALSE(platform::isProcessRunning("qlgran"));  // whole names only

  const pid_t grandchild = childOf(wrapper);
  ASSERT_GT(grandchild, 0);
  kill(wrapper, SIGKILL);
  EXPECT_TRUE(becomesRunning("qlgrand", false));
  EXPECT_EQ(kill(grandchild, 0), 0) << "the orphan still runs";
  kill(grandchild, SIGKILL);
}

// Descriptors this program inherited and never marked close-on-exec stay out of the tools.
TEST(StartProcess, TheToolHasOnlyTheThreeStandardDescriptors) {
  const int inherited = open("/dev/null", O_RDONLY);
  ASSERT_GT(inherited, 2);
  const std::string out = startedOutput(kFakeTool + " fds");
  close(inherited);
  EXPECT_EQ(out, "0\n1\n2\n");
}

// A step of the child's set-up that cannot be prepared fails the start; nothing is started.
TEST(StartProcess, AnOutputDescriptorThatCannotBeGivenFailsTheStart) {
  int error = 0;
  EXPECT_EQ(platform::startProcess(kFakeTool + " exit 0", -1, &error), -1);
  EXPECT_EQ(error, EBADF);
}
