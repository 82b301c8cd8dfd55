/*
 * Tests the platform's named waitable timers, each handle of which is backed by a pollable
 * descriptor. Creating a name hands out a handle and reports through the error out-parameter
 * whether the name already existed. Setting a timer arms it, and after its due time its descriptor
 * polls readable and isTimerSignalled reports true. The signalled state lasts until the timer is
 * set again. closeTimer releases one handle, and the name is freed only when every handle to it is
 * closed.
 */
#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>

#include "platform/WaitableTimer.h"

using namespace std::chrono;

TEST(WaitableTimer, SecondCreationOfANameOpensTheSameTimer) {
  int err = -1;
  // Each test uses a name of its own, because a second creation of the same name opens the
  // existing timer rather than a new one.
  int first = platform::createWaitableTimer("QuorlinTimerTest1", &err);
  ASSERT_NE(first, 0);
  EXPECT_EQ(err, 0);
  int second = platform::createWaitableTimer("QuorlinTimerTest1", &err);
  ASSERT_NE(second, 0);
  // The second creation still succeeds with a nonzero handle; only the error value tells that the
  // name already existed.
  EXPECT_EQ(err, platform::kErrorAlreadyExists);
  EXPECT_EQ(platform::timerDescriptor(first), platform::timerDescriptor(second));
  EXPECT_TRUE(platform::closeTimer(first));
  EXPECT_TRUE(platform::closeTimer(second));
  // With its last handle gone, the name is free again.
  int third = platform::createWaitableTimer("QuorlinTimerTest1", &err);
  EXPECT_EQ(err, 0);
  platform::closeTimer(third);
}

TEST(WaitableTimer, FiresAfterTheDueTimeAndStaysSignalledUntilReArmed) {
  int h = platform::createWaitableTimer("QuorlinTimerTest2", nullptr);
  ASSERT_NE(h, 0);
  EXPECT_FALSE(platform::isTimerSignalled(h));
  auto start = steady_clock::now();
  ASSERT_TRUE(platform::setWaitableTimer(h, 0xFFF85EE0u, 0xFFFFFFFFu));  // -500,000: 50 ms
  pollfd p{platform::timerDescriptor(h), POLLIN, 0};
  // Waits at most 2000 ms. The 49 to 500 ms window below allows for scheduling delay.
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  auto elapsed = duration_cast<milliseconds>(steady_clock::now() - start).count();
  EXPECT_GE(elapsed, 49);
  EXPECT_LT(elapsed, 500);
  EXPECT_TRUE(platform::isTimerSignalled(h));
  // Reading the state does not reset it: a second read still reports true.
  EXPECT_TRUE(platform::isTimerSignalled(h));  // manual reset: still signalled
  ASSERT_TRUE(platform::setWaitableTimer(h, 0xFF676980u, 0xFFFFFFFFu));  // 1 s
  // Re-arming clears the signalled state straight away, before the new due time.
  EXPECT_FALSE(platform::isTimerSignalled(h));
  platform::closeTimer(h);
}

TEST(WaitableTimer, ZeroDueTimeFiresAtOnce) {
  int h = platform::createWaitableTimer("QuorlinTimerTest3", nullptr);
  ASSERT_TRUE(platform::setWaitableTimer(h, 0, 0));
  pollfd p{platform::timerDescriptor(h), POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 100), 1);
  platform::closeTimer(h);
}

TEST(WaitableTimer, UnknownHandlesAreRefused) {
  // 987654 was never handed out by createWaitableTimer, so each call reports failure.
  EXPECT_FALSE(platform::setWaitableTimer(987654, 0, 0));
  EXPECT_EQ(platform::timerDescriptor(987654), -1);
  EXPECT_FALSE(platform::closeTimer(987654));
}
