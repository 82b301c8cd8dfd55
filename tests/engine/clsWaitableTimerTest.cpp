#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>
#include <vector>

#include "engine/AppError.h"
#include "engine/clsWaitableTimer.h"
#include "platform/MessageLoop.h"
#include "platform/PlainMessageLoop.h"
#include "platform/WaitableTimer.h"

using namespace std::chrono;

struct DueCase {
  int32_t ms;
  uint32_t low;
  uint32_t high;
};

class DueTimeHalves : public testing::TestWithParam<DueCase> {};

TEST_P(DueTimeHalves, MatchTheRelativeHundredNanosecondCount) {
  DueTime due = dueTimeFor(GetParam().ms);
  EXPECT_EQ(due.low, GetParam().low);
  EXPECT_EQ(due.high, GetParam().high);
  const int64_t whole = static_cast<int64_t>((uint64_t{due.high} << 32) | due.low);
  EXPECT_EQ(whole, -int64_t{GetParam().ms} * 10000);
}

INSTANTIATE_TEST_SUITE_P(Table, DueTimeHalves,
                         testing::Values(DueCase{50, 0xFFF85EE0u, 0xFFFFFFFFu},
                                         DueCase{1000, 0xFF676980u, 0xFFFFFFFFu},
                                         DueCase{300000, 0x4D2FA200u, 0xFFFFFFFFu},
                                         DueCase{0, 0u, 0u}),
                         [](const auto& info) { return "ms" + std::to_string(info.param.ms); });

TEST(TimerName, IsMinutesAndSecondsOnly) {
  EXPECT_EQ(timerNameFor(7, 5), "QuorlinTimer0705");
  EXPECT_EQ(timerNameFor(59, 59), "QuorlinTimer5959");
}

class PacedWait : public testing::Test {
 protected:
  void SetUp() override { platform::setMessageLoop(&loop); }
  void TearDown() override { platform::setMessageLoop(nullptr); }
  platform::PlainMessageLoop loop;
};

TEST_F(PacedWait, ReturnsAfterAboutTheTimeAndHandlesAMessageArrivingMeanwhile) {
  bool handled = false;
  std::thread poster([&] {
    std::this_thread::sleep_for(milliseconds(15));
    loop.post([&] { handled = true; });
  });
  clsWaitableTimer timer;
  auto start = steady_clock::now();
  timer.Wait(50);
  auto elapsed = duration_cast<milliseconds>(steady_clock::now() - start).count();
  poster.join();
  EXPECT_TRUE(handled);
  EXPECT_GE(elapsed, 49);
  EXPECT_LT(elapsed, 300);
  EXPECT_EQ(timer.handle(), 0);
}

TEST_F(PacedWait, ZeroReturnsAtOnce) {
  clsWaitableTimer timer;
  auto start = steady_clock::now();
  timer.Wait(0);
  EXPECT_LT(duration_cast<milliseconds>(steady_clock::now() - start).count(), 50);
}

TEST_F(PacedWait, ANestedWaitInTheSameSecondSharesTheTimerAndTheOuterEndsWithIt) {
  // The inner wait re-arms the shared timer; the outer one then finds it signalled.
  clsWaitableTimer outer;
  clsWaitableTimer inner;
  int innerHandle = 0;
  loop.post([&] {
    inner.Wait(30);
    innerHandle = 1;
  });
  const std::time_t before = std::time(nullptr);
  auto start = steady_clock::now();
  outer.Wait(1000);
  auto elapsed = duration_cast<milliseconds>(steady_clock::now() - start).count();
  const std::time_t after = std::time(nullptr);
  EXPECT_EQ(innerHandle, 1);
  // When both timers were made in one second they were one timer, and the outer wait ended
  // right after the inner one instead of waiting its own second.
  if (before == after) EXPECT_LT(elapsed, 500);
}

TEST_F(PacedWait, AnErrorInsideComesOutWithThePrefix) {
  loop.post([] { throw AppError(5, "frmMain", "Invalid procedure call"); });
  clsWaitableTimer timer;
  try {
    timer.Wait(50);
    FAIL() << "no error";
  } catch (const AppError& e) {
    EXPECT_EQ(e.number(), 5);
    EXPECT_EQ(e.source(), "frmMain");
    EXPECT_EQ(e.description(), "[clsWaitableTimer.Wait]Invalid procedure call");
  }
}

// A timer that cannot be armed never fires: the wait must end after its time all the same, not
// when some message happens to arrive. The timers the wait will open (named for this second and
// the next few) are made to refuse arming: their descriptor is swapped for an empty pipe's.
TEST_F(PacedWait, ATimerThatCannotBeArmedStillEndsTheWaitInTime) {
  int emptyPipe[2];
  ASSERT_EQ(pipe(emptyPipe), 0);
  std::vector<int> handles;
  const std::time_t now = std::time(nullptr);
  for (int ahead = 0; ahead < 4; ++ahead) {
    const std::time_t when = now + ahead;
    std::tm local{};
    localtime_r(&when, &local);
    int lastError = 0;
    const int handle =
        platform::createWaitableTimer(timerNameFor(local.tm_min, local.tm_sec), &lastError);
    ASSERT_NE(handle, 0);
    ASSERT_EQ(dup2(emptyPipe[0], platform::timerDescriptor(handle)),
              platform::timerDescriptor(handle));
    handles.push_back(handle);
  }
  // A wait still going after thirty seconds is ended by an error: nothing else posts to the loop,
  // so a wait that only a message can end would sit until then.
  std::atomic<bool> waited{false};
  std::thread rescue([&] {
    for (int i = 0; i < 3000 && !waited; ++i) std::this_thread::sleep_for(milliseconds(10));
    if (!waited) loop.post([] { throw AppError(0, "test", "still waiting"); });
  });

  clsWaitableTimer timer;
  auto start = steady_clock::now();
  EXPECT_NO_THROW(timer.Wait(50));
  auto elapsed = duration_cast<milliseconds>(steady_clock::now() - start).count();
  waited = true;
  rescue.join();
  EXPECT_GE(elapsed, 49);
  EXPECT_LT(elapsed, 30000);
  EXPECT_EQ(timer.handle(), 0);
  for (int handle : handles) platform::closeTimer(handle);
  close(emptyPipe[0]);
  close(emptyPipe[1]);
}
