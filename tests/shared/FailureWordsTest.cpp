// The words of a failure that the batch run and conv share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/FailureWords.h"

namespace {

// The decoded time rounds down and the expected one to the nearest second, up where the two would
// read the same, so a short sound never reads as whole; hours are folded into the minutes.
TEST(FailureWords, TheSoundEndsEarlyInMinutesAndSeconds) {
  struct Case {
    double decoded;
    double expected;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {1.2, 3, "the sound ends early (0:01 of 0:03)"},
      {1.5, 3.0, "the sound ends early (0:01 of 0:03)"},
      {2.99, 3, "the sound ends early (0:02 of 0:03)"},
      {2.5, 2.9, "the sound ends early (0:02 of 0:03)"},
      {2.2, 2.4, "the sound ends early (0:02 of 0:03)"},
      {0.2, 0.4, "the sound ends early (0:00 of 0:01)"},
      {12.4, 180.0, "the sound ends early (0:12 of 3:00)"},
      {59.99, 61.0, "the sound ends early (0:59 of 1:01)"},
      {10.0, 10.3, "the sound ends early (0:10 of 0:11)"},  // never "0:10 of 0:10"
      {9.7, 10.1, "the sound ends early (0:09 of 0:10)"},
      {61, 3599.5, "the sound ends early (1:01 of 60:00)"},
      {0, 4500, "the sound ends early (0:00 of 75:00)"},
      {3599.9, 3725.2, "the sound ends early (59:59 of 62:05)"},
      {4000, 4540.1, "the sound ends early (66:40 of 75:40)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shared::soundEndsEarly(c.decoded, c.expected), c.reason)
        << c.decoded << " of " << c.expected;
  }
}

}  // namespace
