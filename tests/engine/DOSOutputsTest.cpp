#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/DOSOutputs.h"
#include "platform/MessageBox.h"
#include "platform/Pipe.h"
#include "platform/PlainMessageLoop.h"
#include "platform/Process.h"
#include "shared/SharedSettings.h"
#include "support/RecordingMessageBoxes.h"
#include "support/StrangerProcess.h"
#include "support/TempFolder.h"

using namespace std::chrono;

namespace {

int openDescriptors() {
  int count = 0;
  DIR* d = opendir("/proc/self/fd");
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] != '.') ++count;
  }
  closedir(d);
  return count - 1;  // the one opendir holds
}

// Children of this process that have ended but were never reaped.
int zombieChildren() {
  int zombies = 0;
  DIR* d = opendir("/proc");
  while (dirent* e = readdir(d)) {
    if (!isdigit(static_cast<unsigned char>(e->d_name[0]))) continue;
    std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (sscanf(line.c_str() + close + 2, "%c %d", &state, &ppid) == 2 && ppid == getpid() &&
        state == 'Z') {
      ++zombies;
    }
  }
  closedir(d);
  return zombies;
}

class Runner : public testing::Test {
 protected:
  void SetUp() override {
    platform::setMessageLoop(&loop);
    // Tests run side by side: each watches a name of its own ("conv" and its process id).
    name = "conv" + std::to_string(getpid());
    tool = dir.file(name);
    copyProgram(std::string(QUORLIN_TEST_PROGRAMS_DIR) + "/fake_tool", tool);
    shared::ToolExeName = name;
    runner.ReceiveOutputs = [this](const std::string& piece) {
      pieces.push_back(piece);
      outputsSeen.push_back(runner.Outputs());
      events.push_back("ReceiveOutputs");
    };
    runner.CommandOver = [this] { events.push_back("CommandOver"); };
    descriptorsBefore = openDescriptors();
  }
  void TearDown() override {
    platform::setMessageLoop(nullptr);
    shared::ToolExeName.clear();
  }

  // Waits for stray children of a test to end and be reaped by a process-list scan.
  static void settle() {
    for (int i = 0; i < 300 && zombieChildren() > 0; ++i) {
      platform::isProcessRunning("");
      std::this_thread::sleep_for(milliseconds(10));
    }
  }

  void expectNothingLeftOpen() {
    settle();
    EXPECT_EQ(openDescriptors(), descriptorsBefore);
    EXPECT_EQ(zombieChildren(), 0);
  }

  long timed(const std::string& line) {
    auto start = steady_clock::now();
    result = runner.ExecuteCommand(line);
    return duration_cast<milliseconds>(steady_clock::now() - start).count();
  }

  TempFolder dir;
  std::string name;
  std::string tool;
  platform::PlainMessageLoop loop;
  RecordingMessageBoxes boxes;
  DOSOutputs runner;
  std::vector<std::string> pieces, outputsSeen, events;
  std::string result;
  int descriptorsBefore = 0;
};

TEST_F(Runner, EmptyCommandLineIsRefusedWithAMessage) {
  EXPECT_EQ(runner.ExecuteCommand(""), "");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Command Line empty");
  EXPECT_EQ(boxes.boxes[0].title, "Quorlin");
  EXPECT_EQ(boxes.boxes[0].style, platform::kMbIconStop);
  EXPECT_TRUE(events.empty());
  expectNothingLeftOpen();
}

TEST_F(Runner, MissingProgramIsReportedAndKeepsTheLastOutputs) {
  runner.ExecuteCommand(tool + " text first sleep 100");
  ASSERT_EQ(runner.Outputs(), "first");
  events.clear();
  EXPECT_EQ(runner.ExecuteCommand(dir.file("missing") + " -i x"), "");
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "File or command not found");
  EXPECT_EQ(boxes.boxes[0].style, platform::kMbIconStop);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(runner.Outputs(), "first");
  EXPECT_EQ(runner.CommandLine(), dir.file("missing") + " -i x");
  expectNothingLeftOpen();
}

TEST_F(Runner, AToolThatPrintsNothingGivesOneCommandOverAndNoText) {
  EXPECT_EQ(runner.ExecuteCommand(tool + " exit 0"), "");
  EXPECT_EQ(events, std::vector<std::string>{"CommandOver"});
  EXPECT_TRUE(boxes.boxes.empty());
  expectNothingLeftOpen();
}

TEST_F(Runner, StoredLineRunsWhenNoneIsGiven) {
  runner.setCommandLine(tool + " text stored sleep 100");
  EXPECT_EQ(runner.ExecuteCommand(), "stored");
}

TEST_F(Runner, StdoutAndStderrArriveOnOnePipeAndEventsComeInOrder) {
  result = runner.ExecuteCommand(tool + " text out sleep 60 err ERR sleep 60");
  EXPECT_EQ(result, "outERR");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "CommandOver");
  std::string joined;
  for (size_t i = 0; i < pieces.size(); ++i) {
    joined += pieces[i];
    EXPECT_EQ(outputsSeen[i], joined) << "the piece is added before the event";
  }
  EXPECT_EQ(joined, result);
  expectNothingLeftOpen();
}

// What fake_tool's "print n" writes.
std::string printed(size_t n) {
  std::string text;
  for (size_t k = 0; k < n; ++k) text += static_cast<char>('a' + k % 26);
  return text;
}

// Every piece is at most 1,024 bytes, raised after it was added, and the pieces make the result.
void expectPiecesMakeTheResult(const std::vector<std::string>& pieces,
                               const std::vector<std::string>& outputsSeen,
                               const std::string& result) {
  std::string joined;
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_LE(pieces[i].size(), 1024u) << "piece " << i;
    joined += pieces[i];
    EXPECT_EQ(outputsSeen[i], joined) << "piece " << i;
  }
  EXPECT_EQ(joined, result);
}

TEST_F(Runner, EverythingLeftInThePipeWhenTheToolHasGoneIsRead) {
  // The tool prints after the first cycle has looked at the pipe; a message handled in that
  // cycle holds the runner until the tool has gone. Then all 3,000 bytes come, 1,024 at a time.
  loop.post([] { std::this_thread::sleep_for(milliseconds(500)); });
  result = runner.ExecuteCommand(tool + " sleep 150 print 3000");
  EXPECT_EQ(result, printed(3000));
  std::vector<size_t> sizes;
  for (const auto& p : pieces) sizes.push_back(p.size());
  EXPECT_EQ(sizes, (std::vector<size_t>{1024, 1024, 952}));
  EXPECT_EQ(events, (std::vector<std::string>{"ReceiveOutputs", "ReceiveOutputs", "ReceiveOutputs",
                                              "CommandOver"}));
  expectPiecesMakeTheResult(pieces, outputsSeen, result);
  expectNothingLeftOpen();
}

TEST_F(Runner, AToolThatWrites200KBAndEndsGivesAllOfItInOrder) {
  result = runner.ExecuteCommand(tool + " print 204800");
  EXPECT_EQ(result.size(), 204800u);
  EXPECT_TRUE(result == printed(204800)) << "the bytes come in the order written";
  expectPiecesMakeTheResult(pieces, outputsSeen, result);
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "CommandOver");
  EXPECT_EQ(std::count(events.begin(), events.end(), "CommandOver"), 1);
  expectNothingLeftOpen();
}

// A child the tool leaves behind keeps the write end open: the pipe's end does not come when the
// tool ends, and must not be waited for; nor may a child that goes on writing hold the run.
TEST_F(Runner, AChildHoldingThePipeAfterTheToolHasGoneDoesNotHoldTheRun) {
  const std::string fakeTool = std::string(QUORLIN_TEST_PROGRAMS_DIR) + "/fake_tool";
  struct Case {
    std::string childVerbs;
    std::string expected;  // "" when the child's own output makes the text unknown
  };
  for (const Case& c : {Case{"sleep 3000", "hello"}, Case{"print 100000000", ""}}) {
    SCOPED_TRACE(c.childVerbs);
    long ms = timed(tool + " text hello detach " + fakeTool + " " + c.childVerbs);
    EXPECT_LT(ms, 2500);
    if (!c.expected.empty()) EXPECT_EQ(result, c.expected);
    EXPECT_EQ(result.substr(0, 5), "hello");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "CommandOver");
    events.clear();
  }
}

TEST_F(Runner, WhatAQuickToolPrintsBeforeItEndsIsRead) {
  // The tool writes and ends at once, possibly between two steps of one cycle.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(runner.ExecuteCommand(tool + " text ARTIST=Band"), "ARTIST=Band") << "run " << i;
  }
  expectNothingLeftOpen();
}

TEST_F(Runner, LongOutputIsReadInPiecesOfAtMost1024WhileTheToolRuns) {
  result = runner.ExecuteCommand(tool + " print 2500 sleep 300");
  EXPECT_EQ(result.size(), 2500u);
  for (const auto& p : pieces) EXPECT_LE(p.size(), 1024u);
  EXPECT_GE(pieces.size(), 3u);
}

TEST_F(Runner, ProcessListNamesMatchInAnyCase) {
  std::string upperName = name;
  for (auto& c : upperName) c = static_cast<char>(toupper(c));
  const std::string upper = dir.file(upperName);
  std::filesystem::rename(tool, upper);
  // The tool is silent through the first cycle, then prints and lingers: only a run that
  // keeps polling because the names match reads its text.
  result = runner.ExecuteCommand(upper + " sleep 100 text done sleep 200");
  EXPECT_EQ(result, "done") << "the run must keep polling while " << upperName << " runs";
  expectNothingLeftOpen();
}

TEST_F(Runner, EmptyToolNameEndsAfterTheFirstCycle) {
  shared::ToolExeName = "";
  long ms = timed(tool + " sleep 1500 text late");
  EXPECT_LT(ms, 1000);
  EXPECT_EQ(result, "");
  EXPECT_EQ(events, std::vector<std::string>{"CommandOver"});
  expectNothingLeftOpen();  // the tool ends later and is reaped then
}

// A process of the watched name that no runner started (someone else's tool, or one this program
// started for its own ends) never holds a run.
TEST_F(Runner, AProcessOfTheWatchedNameThatNoRunnerStartedIsNotWaitedFor) {
  {
    StrangerProcess stranger(name, 5000);
    ASSERT_TRUE(stranger.started());
    long ms = timed(tool + " exit 0");
    EXPECT_LT(ms, 2500);
    EXPECT_TRUE(stranger.running()) << "the stranger ran through the whole run";
  }
  EXPECT_EQ(events, std::vector<std::string>{"CommandOver"});
  expectNothingLeftOpen();
}

// A tool that hands its work to a child of its own: the child counts as long as it runs. The
// watched name moves to the child once it has said it is there, so only the child holds the run.
TEST_F(Runner, AChildOfTheToolUnderTheWatchedNameKeepsTheRunPolling) {
  const std::string wrapperName = "wrap" + std::to_string(getpid());
  const std::string wrapper = dir.file(wrapperName);
  copyProgram(tool, wrapper);
  shared::ToolExeName = wrapperName;
  runner.ReceiveOutputs = [this](const std::string&) {
    if (runner.Outputs().find("ready") != std::string::npos) shared::ToolExeName = name;
  };
  long ms = timed(wrapper + " run " + tool + " text ready sleep 400 text done");
  EXPECT_EQ(result, "readydone");
  EXPECT_GE(ms, 400);
  expectNothingLeftOpen();
}

TEST_F(Runner, WindowMessagesAreHandledDuringARun) {
  int handled = 0;
  runner.ReceiveOutputs = [&](const std::string&) { loop.post([&] { ++handled; }); };
  runner.ExecuteCommand(tool + " text a sleep 100 text b sleep 100");
  EXPECT_GE(handled, 1);
}

TEST_F(Runner, ArgumentsReachTheToolUnchanged) {
  result = runner.ExecuteCommand(tool + R"( args "a b" "" "q\"t" x$y;z)");
  EXPECT_EQ(result, "[a b]\n[]\n[q\"t]\n[x$y;z]\n");
}

}  // namespace
