// SIGTERM, SIGINT and SIGHUP caught into a descriptor while the object lives, and given back
// their earlier action after.
#include "platform/TerminationSignals.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <csignal>
#include <memory>

namespace {

bool readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

using Handler = void (*)(int);

Handler actionOf(int signal) {
  struct sigaction now {};
  sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

class TerminationSignal : public testing::TestWithParam<int> {};

TEST_P(TerminationSignal, IsCaughtIntoTheDescriptorAndGivenBackAfter) {
  const int signal = GetParam();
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

INSTANTIATE_TEST_SUITE_P(Each, TerminationSignal, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

TEST(TerminationSignals, OneObjectAtATime) {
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
