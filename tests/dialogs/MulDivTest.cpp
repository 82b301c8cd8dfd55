#include "platform/MulDiv.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(MulDiv, RoundsHalvesAwayFromZeroAndFailsWithMinusOne) {
  struct Case {
    int32_t a, b, c, result;
  };
  const std::vector<Case> cases = {
      {12, 96, 72, 16},  // 12 points at 96 dots per inch
      {12, 120, 72, 20},
      {10, 96, 72, 13},  // 13.33
      {11, 96, 72, 15},  // 14.67
      {1, 1, 2, 1},      // halves go away from zero
      {3, 1, 2, 2},
      {-1, 1, 2, -1},
      {-3, 1, 2, -2},
      {3, -1, 2, -2},
      {3, 1, -2, -2},
      {-7, 1, -2, 4},  // two negatives make a positive
      {5, 1, 4, 1},    // 1.25
      {7, 1, 4, 2},    // 1.75
      {-5, 1, 4, -1},
      {-7, 1, 4, -2},
      {1, 1, 3, 0},
      {2, 1, 3, 1},
      {0, 5, -3, 0},
      {5, 7, 0, -1},  // no divisor
      {0, 0, 0, -1},
      {kMax, kMax, kMax, kMax},  // the product needs 64 bits
      {kMin, kMin, kMin, kMin},
      {kMin, 1, 1, kMin},
      {kMax, 2, 1, -1},  // too large for 32 bits
      {kMin, -1, 1, -1},
      {kMin, 2, 1, -1},
      {kMax, kMax, 1, -1},
      {kMax, 3, 2, -1},
      {kMax, 2, 2, kMax},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " * " << c.b << " / " << c.c);
    EXPECT_EQ(platform::mulDiv(c.a, c.b, c.c), c.result);
  }
}

}  // namespace
