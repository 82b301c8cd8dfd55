// SIGTERM, SIGINT and SIGHUP caught into a descriptor while the object lives, and given back
// their earlier action after; one that was ignored before stays ignored, for the tools started
// meanwhile too.
#include "platform/TerminationSignals.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>
#include <cstdint>
#include <memory>
#include <string>

#include "StartedOutput.h"
#include "support/SignalActions.h"
#include "support/SignalMasks.h"

namespace {

bool readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

Handler actionOf(int signal) {
  struct sigaction now {};
  sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

class TerminationSignal : public testing::TestWithParam<int> {};

TEST_P(TerminationSignal, IsCaughtIntoTheDescriptorAndGivenBackAfter) {
  const int signal = GetParam();
  const ScopedActions byDefault;
  const Handler before = actionOf(signal);
  {
    platform::TerminationSignals caught;
    ASSERT_TRUE(caught.catching());
    EXPECT_FALSE(readable(caught.descriptor()));
    EXPECT_EQ(caught.take(), 0);

    ASSERT_EQ(raise(signal), 0);  // this process lives on
    EXPECT_TRUE(readable(caught.descriptor()));
    EXPECT_EQ(caught.take(), signal);
    EXPECT_FALSE(readable(caught.descriptor())) << "taking empties it";

    // A burst reads as one; the last one is told.
    raise(SIGHUP);
    raise(signal);
    EXPECT_EQ(caught.take(), signal);
    EXPECT_EQ(caught.take(), 0);
  }
  EXPECT_EQ(actionOf(signal), before);
}

// Started with the signal ignored (nohup, a background job of a script): it stays ignored while
// the object lives and after, and the other two are still caught.
TEST_P(TerminationSignal, IgnoredBeforeStaysIgnored) {
  const int ignored = GetParam();
  const ScopedActions ignoring(SIG_IGN, ignored);
  {
    platform::TerminationSignals caught;
    ASSERT_TRUE(caught.catching());
    EXPECT_EQ(actionOf(ignored), SIG_IGN);
    ASSERT_EQ(raise(ignored), 0);
    EXPECT_FALSE(readable(caught.descriptor())) << "an ignored signal is not caught";
    for (int other : ScopedActions::kSignals) {
      if (other == ignored) continue;
      ASSERT_EQ(raise(other), 0);
      EXPECT_EQ(caught.take(), other) << sigabbrev_np(other) << " is still caught";
    }
  }
  EXPECT_EQ(actionOf(ignored), SIG_IGN);
}

// A tool started meanwhile gets the ignored signal ignored too, and the caught ones at their
// default action (the program's handler means nothing in another program), none blocked.
TEST_P(TerminationSignal, AToolStartedMeanwhileKeepsTheIgnoreAndGetsTheDefaultsOtherwise) {
  const int ignored = GetParam();
  const ScopedActions ignoring(SIG_IGN, ignored);
  platform::TerminationSignals caught;
  ASSERT_TRUE(caught.catching());
  const std::string status = startedOutput("grep ^Sig /proc/self/status");
  std::uint64_t all = 0;
  for (int signal : ScopedActions::kSignals) all |= signalBit(signal);
  EXPECT_EQ(maskOf(status, "SigIgn") & all, signalBit(ignored)) << status;
  EXPECT_EQ(maskOf(status, "SigCgt") & all, 0u) << status;
  EXPECT_EQ(maskOf(status, "SigBlk") & all, 0u) << status;
}

INSTANTIATE_TEST_SUITE_P(Each, TerminationSignal, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

TEST(TerminationSignals, OneObjectAtATime) {
  const ScopedActions byDefault;
  auto first = std::make_unique<platform::TerminationSignals>();
  ASSERT_TRUE(first->catching());
  {
    platform::TerminationSignals second;
    EXPECT_FALSE(second.catching());
    EXPECT_EQ(second.descriptor(), -1);
  }
  raise(SIGTERM);
  EXPECT_EQ(first->take(), SIGTERM) << "the first still catches after the second has gone";
  first.reset();
  platform::TerminationSignals later;
  EXPECT_TRUE(later.catching());
}

}  // namespace
