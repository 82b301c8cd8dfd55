// The start command, the one-shot start of a run, the busy bar, and the controls a run closes and
// gives back, seen through the window.
#include <sys/stat.h>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "RunWindow.h"
#include "engine/ToolCommandLines.h"
#include "mainwindow/PictureArea.h"
#include "mainwindow/frmMainConversionWindow.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "shared/SharedSettings.h"
#include "support/AudioFixtures.h"
#include "widgets/ClickLabel.h"
#include "widgets/PictureButton.h"

namespace {

// The controls a start closes, in the order it closes them.
const std::vector<std::string> kClosedByAStart = {"imgToolbar(0)", "imgToolbar(1)", "imgToolbar(2)",
                                                  "imgToolbar(3)", "imgToolbar(4)", "imgToolbar(6)",
                                                  "imgMenu(0)",    "imgMenu(1)",    "imgMenu(2)",
                                                  "imgConvert",    "lblFeed"};

// The controls the end of a run enables, in its order.
const std::vector<std::string> kEnabledByTheEnd = {
    "lblFeed",       "imgAdd",        "imgRemove",     "imgStart",      "imgBrowse",
    "imgConvert",    "imgToolbar(0)", "imgToolbar(1)", "imgToolbar(2)", "imgToolbar(3)",
    "imgToolbar(4)", "imgToolbar(6)", "imgMenu(0)",    "imgMenu(1)",    "imgMenu(2)"};

std::vector<std::string> withState(const std::vector<std::string>& names, const char* state) {
  std::vector<std::string> changes;
  for (const auto& name : names) changes.push_back(name + state);
  return changes;
}

// The states before a start, with the closed controls switched off.
std::map<std::string, bool> closedFrom(std::map<std::string, bool> states) {
  for (const auto& name : kClosedByAStart) states[name] = false;
  return states;
}

using StartCommand = RunWindowTest;

TEST_F(StartCommand, EmptyQueueIsRefusedWithAMessageAndNothingChanges) {
  frmMain& w = startShown();
  const auto before = enabledStates();
  const QString caption = w.lblPB->caption();
  EnabledChangeLog changes(w);

  click(w.imgConvert);  // the button the user sees
  w.imgStart_Click();   // the one outside the client area

  ASSERT_EQ(boxes.boxes.size(), 2u);
  for (const auto& box : boxes.boxes) {
    EXPECT_EQ(box.text, "Please add a file");
    EXPECT_EQ(box.title, "Add");
    EXPECT_EQ(box.style, platform::kMbIconExclamation);
  }
  EXPECT_TRUE(changes.changes.empty());
  EXPECT_EQ(enabledStates(), before);
  EXPECT_FALSE(w.Timer1->isActive());
  QTest::qWait(250);
  EXPECT_FALSE(w.runUnderWay());
  EXPECT_EQ(w.lblPB->caption(), caption);
  EXPECT_TRUE(desktop.log.empty()) << "no end of a run";
}

TEST_F(StartCommand, ClosesTheRoutesInOrderAndArmsTheOneShotStart) {
  frmMain& w = startShown();
  w.AppendToQueue(in + "/a.flac");
  const auto before = enabledStates();
  EnabledChangeLog changes(w);

  click(w.imgConvert);

  EXPECT_EQ(changes.changes, withState(kClosedByAStart, ":off"));
  // imgStart, imgAdd, imgRemove, imgBrowse, cmdBrowse, imgExit, imgMin, picDrag, LV, the lists
  // and txtPath among them keep their state.
  EXPECT_EQ(enabledStates(), closedFrom(before));
  for (const char* open :
       {"imgStart", "imgAdd", "imgRemove", "imgBrowse", "cmdBrowse", "imgExit", "imgMin", "picDrag",
        "LV", "cmbOF", "cmbBR", "cmbR", "cmbChannel", "txtPath"})
    EXPECT_TRUE(enabledStates().at(open)) << open;
  // The run has not begun: it waits for Timer1.
  EXPECT_TRUE(w.Timer1->isActive());
  EXPECT_EQ(w.Timer1->interval(), 100);
  EXPECT_FALSE(w.runUnderWay());
  EXPECT_EQ(w.lstFile->count(), 1);
  w.Timer1->stop();  // this test runs no tools
}

TEST_F(StartCommand, EndOfRunEnablesTheControlsInOrderAndShowsTheDropArea) {
  frmMain& w = start();
  for (auto* control : std::vector<QWidget*>{w.lblFeed, w.imgAdd, w.imgConvert, w.imgMenu[1]})
    control->setEnabled(false);
  for (auto& [index, button] : w.imgToolbar) button->setEnabled(false);
  w.imgRemove->setEnabled(false);
  w.imgStart->setEnabled(false);
  w.imgBrowse->setEnabled(false);
  w.imgMenu[0]->setEnabled(false);
  w.imgMenu[2]->setEnabled(false);
  w.picDrag->setVisible(false);
  EnabledChangeLog changes(w);

  w.conversionWindow().enableControlsAfterRun();
  w.conversionWindow().setPicDragVisible(true);

  EXPECT_EQ(changes.changes, withState(kEnabledByTheEnd, ":on"));
  EXPECT_TRUE(w.picDrag->isVisibleTo(&w));
}

// ---- The busy bar ------------------------------------------------------------------------------

TEST_F(StartCommand, BusyBarRunsFromEmptyThroughTwoCyclesNeverPastTheFullBar) {
  frmMain& w = start();
  w.setImgPBWidth(0);
  std::vector<float> widths;
  for (int tick = 0; tick < 54 * 2 + 1; ++tick) {
    w.Timer2_Timer();
    widths.push_back(w.imgPBWidth());
  }
  std::vector<float> expected;
  for (int step = 1; step <= 54; ++step) expected.push_back(100.0f * step);
  for (int step = 1; step <= 54; ++step) expected.push_back(100.0f * step + 1);
  expected.push_back(101);
  EXPECT_EQ(widths, expected);
}

TEST_F(StartCommand, BusyBarStepFromEachWidth) {
  frmMain& w = start();
  const struct {
    float from, to;
  } cases[] = {{0, 100},    {1, 101},    {5214, 5314}, {5314, 5414},
               {5315, 101}, {5401, 101}, {5415, 101},  {2707.5f, 2807.5f}};
  for (const auto& c : cases) {
    w.setImgPBWidth(c.from);
    w.Timer2_Timer();
    EXPECT_FLOAT_EQ(w.imgPBWidth(), c.to) << "from " << c.from;
  }
}

TEST_F(StartCommand, Timer2AnimatesTheBarWhileOnAndLeavesItWhereItStandsWhenOff) {
  frmMain& w = start();
  w.setImgPBWidth(0);
  w.conversionWindow().setTimer2Enabled(true);
  EXPECT_TRUE(w.Timer2->isActive());
  EXPECT_EQ(w.Timer2->interval(), 50);
  // Until the bar has moved twice, however late a busy machine lets the timer fire.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.imgPBWidth() >= 200; }, 10000));
  w.conversionWindow().setTimer2Enabled(false);
  const float stopped = w.imgPBWidth();
  EXPECT_GT(stopped, 0);
  EXPECT_EQ(static_cast<int>(stopped) % 100, 0);
  QTest::qWait(150);
  EXPECT_EQ(w.imgPBWidth(), stopped);
}

// ---- A run started from the window, with the real tools ----------------------------------------

TEST_F(StartCommand, RunBeginsInTimer1sEventOnceAndGivesTheControlsBack) {
  frmMain& w = startShown();
  ASSERT_TRUE(fixtures::makeFlac(in + "/a.flac", 1));
  ASSERT_TRUE(fixtures::makeFlac(in + "/b.flac", 1));
  dropOnList({in + "/a.flac"});
  const auto before = enabledStates();
  EnabledChangeLog changes(w);
  int timer1Events = 0;
  QObject::connect(w.Timer1, &QTimer::timeout, [&] { ++timer1Events; });
  QElapsedTimer clock;
  qint64 startedAfterMs = -1;
  whileRunning([&] {
    if (startedAfterMs < 0 && w.runUnderWay()) startedAfterMs = clock.elapsed();
  });

  clock.start();
  click(w.imgConvert);
  EXPECT_FALSE(w.runUnderWay()) << "the click only arms Timer1";
  ASSERT_TRUE(waitForDone());

  EXPECT_GE(startedAfterMs, 90);
  EXPECT_EQ(timer1Events, 1);
  EXPECT_FALSE(w.Timer1->isActive());
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(std::filesystem::exists(out + "/a.mp3"));
  EXPECT_EQ(w.lstFile->count(), 0);
  EXPECT_EQ(enabledStates(), before);
  // Closed in the start's order, given back in the end's order (controls never closed send no
  // change).
  auto expected = withState(kClosedByAStart, ":off");
  for (const auto& name : kEnabledByTheEnd)
    if (std::find(kClosedByAStart.begin(), kClosedByAStart.end(), name) != kClosedByAStart.end())
      expected.push_back(name + ":on");
  EXPECT_EQ(changes.changes, expected);
  EXPECT_EQ(desktop.log,
            (std::vector<std::string>{"shell:" + out, "sound:" + program.path() + "/sound.wav"}));

  // Timer1 stays off until the next start, which works at once.
  QTest::qWait(300);
  EXPECT_EQ(timer1Events, 1);
  EXPECT_EQ(desktop.log.size(), 2u);
  dropOnList({in + "/b.flac"});
  click(w.imgConvert);
  ASSERT_TRUE(waitForDone());
  EXPECT_EQ(timer1Events, 2);
  EXPECT_TRUE(std::filesystem::exists(out + "/b.mp3"));
  EXPECT_EQ(desktop.log.size(), 4u);
}

TEST_F(StartCommand, DuringARunOnlyTheClosedRoutesAreShutAndASecondStartIsRefused) {
  frmMain& w = startShown();
  ASSERT_TRUE(fixtures::makeFlac(in + "/a.flac", 4));
  dropOnList({in + "/a.flac"});
  const auto before = enabledStates();

  std::map<std::string, bool> duringEncoder;
  bool armedBySecondStart = false;
  std::vector<std::string> busyBarOnWrongTool;
  whileRunning([&] {
    if (!w.runUnderWay()) return;
    const bool encoding = shared::ToolExeName == engine::kConvExe;
    if (encoding == w.Timer2->isActive())
      busyBarOnWrongTool.push_back(shared::ToolExeName);  // on while preparing, off while encoding
    if (!encoding || !duringEncoder.empty()) return;
    duringEncoder = enabledStates();
    w.imgStart_Click();  // imgStart stays enabled, yet a second run must not begin
    armedBySecondStart = w.Timer1->isActive();
    w.ConvertFiles();  // nor a nested one
  });

  click(w.imgConvert);
  ASSERT_TRUE(waitForDone());

  ASSERT_FALSE(duringEncoder.empty());
  EXPECT_EQ(duringEncoder, closedFrom(before));
  EXPECT_FALSE(armedBySecondStart);
  EXPECT_EQ(busyBarOnWrongTool, std::vector<std::string>{});
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(std::count_if(desktop.log.begin(), desktop.log.end(),
                          [](const std::string& e) { return e.rfind("shell:", 0) == 0; }),
            1)
      << "one run";
  QTest::qWait(250);
  EXPECT_FALSE(w.runUnderWay());
  EXPECT_EQ(enabledStates(), before);
}

// An error that leaves the run (here the shell that opens the output folder at its end fails) is
// shown in the same box as the files that failed, never only on standard error.
TEST_F(StartCommand, AnErrorThatEndsTheRunIsShownInTheBox) {
  frmMain& w = startShown();
  struct FailingShell : platform::Shell {
    FailingShell() { platform::setShell(this); }
    ~FailingShell() override { platform::setShell(nullptr); }
    bool open(const std::string&) override { throw std::runtime_error("no desktop to open it"); }
  } failingShell;
  ASSERT_EQ(mkfifo((in + "/fifo.mp3").c_str(), 0600), 0);
  w.AppendToQueue(in + "/fifo.mp3");

  click(w.imgConvert);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes.empty(); }, 20000));

  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "The run stopped early: no desktop to open it");
  EXPECT_EQ(boxes.boxes[0].title, "Quorlin");
  EXPECT_EQ(boxes.boxes[0].style, platform::kMbIconExclamation);
  EXPECT_FALSE(w.runUnderWay());
}

}  // namespace
