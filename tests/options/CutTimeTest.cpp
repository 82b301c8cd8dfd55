// The cut's times as hours, minutes and seconds, and back to whole seconds.
#include "options/CutTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Hours take the floor of the total, so in every case minutes and seconds lie in 0 to 59: -5
// seconds is -1 hour, 59 minutes, 55 seconds, that is -3600 + 3540 + 55. The int32 limits check
// the ends: 596523 × 3600 + 14 × 60 + 7 is the largest value, and -596524 × 3600 + 45 × 60 + 52
// the smallest.
TEST(CutTimeTest, SplitsSecondsIntoTheThreeBoxes) {
  struct Case {
    int32_t seconds;
    const char* hours;
    const char* minutes;
    const char* secs;
  } cases[] = {
      {0, "0", "0", "0"},
      {45, "0", "0", "45"},
      {90, "0", "1", "30"},
      {3599, "0", "59", "59"},
      {3600, "1", "0", "0"},
      {3725, "1", "2", "5"},
      {360000, "100", "0", "0"},
      {-5, "-1", "59", "55"},
      {-3600, "-1", "0", "0"},
      {-3601, "-2", "59", "59"},
      {std::numeric_limits<int32_t>::max(), "596523", "14", "7"},
      {std::numeric_limits<int32_t>::min(), "-596524", "45", "52"},
  };
  for (const auto& c : cases) {
    const auto texts = options::timeTexts(c.seconds);
    EXPECT_EQ(texts[0], c.hours) << c.seconds;
    EXPECT_EQ(texts[1], c.minutes) << c.seconds;
    EXPECT_EQ(texts[2], c.secs) << c.seconds;
  }
}

// Negative zero prints as "0", not "-0".
TEST(CutTimeTest, NumberTextIsTheShortestPlainDecimal) {
  struct Case {
    double number;
    const char* text;
  } cases[] = {
      {0, "0"},     {-0.0, "0"},          {90, "90"},         {-5, "-5"},           {1.5, "1.5"},
      {0.1, "0.1"}, {1000000, "1000000"}, {596523, "596523"}, {-596524, "-596524"},
  };
  for (const auto& c : cases) EXPECT_EQ(options::numberText(c.number), c.text) << c.number;
}

// Halves go to the even neighbour, so 1.5 and 2.5 both give 2. One second past 596523:14:07 no
// longer fits in int32 and gives no total, as do an infinity and infinity minus infinity.
TEST(CutTimeTest, TotalRoundsHalvesToEvenAndRefusesWhatDoesNotFit) {
  struct Case {
    double h, m, s;
    std::optional<int32_t> total;
  } cases[] = {
      {0, 1, 30, 90},
      {0, 0, 45, 45},
      {1, 2, 5, 3725},
      {100, 0, 0, 360000},
      {0, -5, 0, -300},
      {0, 0, 1.5, 2},
      {0, 0, 2.5, 2},
      {0, 0, -1.5, -2},
      {0, 0.5, 0, 30},
      {0.0001, 0, 0, 0},  // 0.36 s
      {596523, 14, 7, std::numeric_limits<int32_t>::max()},
      {596523, 14, 8, std::nullopt},
      {600000, 0, 0, std::nullopt},
      {-600000, 0, 0, std::nullopt},
      {std::numeric_limits<double>::infinity(), 0, 0, std::nullopt},
      {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 0,
       std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(options::totalSeconds(c.h, c.m, c.s), c.total) << c.h << " " << c.m << " " << c.s;
  }
}

}  // namespace
