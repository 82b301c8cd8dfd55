/*
 * Tests the pure steps under the progress display. figuresAfter pulls the text after a key, and
 * durationSeconds and elapsedSeconds turn such text into whole seconds, rounding halves to even.
 * progressDisplay turns elapsed and total seconds into a bar width and caption. plainDecimal15
 * writes a double with fifteen significant digits and no exponent. Each runs as a parameterised
 * table whose rows print by name.
 */
#include <gtest/gtest.h>

#include "engine/ProgressScan.h"

using engine::durationSeconds;
using engine::elapsedSeconds;
using engine::figuresAfter;

struct FigureCase {
  const char* name;
  std::string piece;
  std::string key;
  std::string expected;
};
void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.name; }

class FiguresAfter : public testing::TestWithParam<FigureCase> {};

TEST_P(FiguresAfter, CopiesWhatFollowsEachMatchUpToTheNextBlank) {
  EXPECT_EQ(figuresAfter(GetParam().piece, GetParam().key), GetParam().expected);
}

// Each match of the case-sensitive key gives the characters after it up to the next space, and the
// matches are joined with nothing between: "time=12.34 x time=12.85 " gives "12.3412.85". Only a
// space ends a figure, not a carriage return. A key with nothing or a space right after it gives
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, FiguresAfter,
    testing::Values(
        FigureCase{"durationLine", "  Duration: 00:03:25.77, start: 0.000000, bitrate: 1411 kb/s",
                   "Duration: ", "00:03:25.77,"},
        FigureCase{"progressLine", "size=    1024kB time=68.59 bitrate= 122.3kbits/s",
                   "time=", "68.59"},
        FigureCase{"figureRunsToTheEnd", "time=205.90", "time=", "205.90"},
        FigureCase{"keyAtTheVeryEndIsNotSeen", "abc Duration: ", "Duration: ", ""},
        FigureCase{"keyIsTheWholePiece", "time=", "time=", ""},
        FigureCase{"oneCharacterAfterTheKey", "time=7", "time=", "7"},
        FigureCase{"blankRightAfterTheKey", "time= 5 ", "time=", ""},
        FigureCase{"matchesAreJoined", "time=12.34 x time=12.85 ", "time=", "12.3412.85"},
        FigureCase{"caseCounts", "Time=5 DURATION: 00:00:01.00, ", "time=", ""},
        FigureCase{"durationNeedsItsBlank", "Duration:00:00:10.00, ", "Duration: ", ""},
        FigureCase{"carriageReturnIsNoBlank", "time=1.50\rsize=", "time=", "1.50\rsize="},
        FigureCase{"notFound", "frame=  100 fps=0.0", "time=", ""},
        FigureCase{"empty", "", "time=", ""}),
    [](const auto& info) { return info.param.name; });

struct DurationCase {
  const char* name;
  std::string text;
  // nullopt where the text is no valid length.
  std::optional<int32_t> seconds;
};
void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.name; }

class DurationSeconds : public testing::TestWithParam<DurationCase> {};

TEST_P(DurationSeconds, AddsHoursMinutesAndSecondsHalvesToEven) {
  EXPECT_EQ(durationSeconds(GetParam().text), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DurationSeconds,
    testing::Values(DurationCase{"encoderForm", "00:03:25.77,", 206},
                    DurationCase{"noComma", "00:03:25.77", 206},
                    DurationCase{"hours", "01:02:03.00,", 3723},
                    DurationCase{"halfDownToEven", "00:00:02.50,", 2},
                    DurationCase{"halfUpToEven", "00:00:03.50,", 4},
                    DurationCase{"halfOfAnHour", "01:00:00.5,", 3600},
                    DurationCase{"furtherFieldsIgnored", "00:00:10.00:99:xx,", 10},
                    DurationCase{"secondLengthJoinedToTheSeconds", "00:00:10.00,00:01:00.00,",
                                 std::nullopt},
                    DurationCase{"notAvailable", "N/A,", std::nullopt},
                    DurationCase{"twoFields", "03:25.77,", std::nullopt},
                    DurationCase{"emptyField", "00::25", std::nullopt},
                    DurationCase{"letterInAField", "00:0x:25", std::nullopt},
                    DurationCase{"twoPointsInAField", "00:00:10.5.5,", std::nullopt},
                    DurationCase{"empty", "", std::nullopt},
                    DurationCase{"tooLong", "999999999:00:00", std::nullopt}),
    [](const auto& info) { return info.param.name; });

struct ElapsedCase {
  const char* name;
  std::string text;
  int32_t seconds;
};
void PrintTo(const ElapsedCase& c, std::ostream* os) { *os << c.name; }

class ElapsedSeconds : public testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedSeconds, ReadsTheLeadingNumberHalvesToEven) {
  EXPECT_EQ(elapsedSeconds(GetParam().text), GetParam().seconds);
}

// The leading number is read until a character that cannot continue it, then rounded half to even.
// "7.6abc" gives 8, "12.3412.85" stops at the second point and gives 12, and ".6" gives 1. N/A, a
// lone point, the clock form and a number beyond int32_t all give 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ElapsedSeconds,
    testing::Values(ElapsedCase{"roundsUp", "68.59", 69}, ElapsedCase{"nearTheEnd", "205.90", 206},
                    ElapsedCase{"whole", "15.00", 15}, ElapsedCase{"halfDownToEven", "2.5", 2},
                    ElapsedCase{"halfUpToEven", "3.5", 4}, ElapsedCase{"halfToZero", "0.5", 0},
                    ElapsedCase{"joinedFigures", "12.3412.85", 12},
                    ElapsedCase{"stopsAtALetter", "7.6abc", 8}, ElapsedCase{"comma", "25.77,", 26},
                    ElapsedCase{"pointFirst", ".6", 1}, ElapsedCase{"notAvailable", "N/A", 0},
                    ElapsedCase{"onlyAPoint", ".", 0}, ElapsedCase{"clockForm", "00:01:08.59", 0},
                    ElapsedCase{"tooLarge", "99999999999", 0}),
    [](const auto& info) { return info.param.name; });

struct DisplayCase {
  const char* name;
  // t is the elapsed seconds and fileDuration the file's length in seconds.
  int32_t t;
  int32_t fileDuration;
  float width;
  std::string caption;
};
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class ProgressDisplay : public testing::TestWithParam<DisplayCase> {};

TEST_P(ProgressDisplay, GivesTheBarWidthAndTheCutPercentage) {
  const auto shown = engine::progressDisplay(GetParam().t, GetParam().fileDuration);
  ASSERT_TRUE(shown.imgPBWidth.has_value());
  EXPECT_FLOAT_EQ(*shown.imgPBWidth, GetParam().width);
  EXPECT_EQ(shown.lblPBCaption, GetParam().caption);
}

// The width is t / fileDuration of 5415 twips and is not rounded: 1 of 200 is 27.075. The expected
// captions keep the percentage's first four characters, cut rather than rounded, so 12.25% shows
// "12.2%" and 69 / 206 shows "33.4%". At or past the end, or with a length of 0, the bar is full
// and reads "100%".
INSTANTIATE_TEST_SUITE_P(
    Table, ProgressDisplay,
    testing::Values(DisplayCase{"zero", 0, 206, 0.0f, "0%"},
                    DisplayCase{"halfAPercent", 1, 200, 27.075f, "0.5%"},
                    DisplayCase{"fivePercent", 1, 20, 270.75f, "5%"},
                    DisplayCase{"sevenAndAHalf", 3, 40, 406.125f, "7.5%"},
                    DisplayCase{"cutNotRounded", 49, 400, 663.3375f, "12.2%"},
                    DisplayCase{"third", 1, 3, 1805.0f, "33.3%"},
                    DisplayCase{"sixtyNineOf206", 69, 206, 1813.7621f, "33.4%"},
                    DisplayCase{"half", 1, 2, 2707.5f, "50%"},
                    DisplayCase{"almostDone", 9999, 10000, 5414.4585f, "99.9%"},
                    DisplayCase{"done", 206, 206, 5415.0f, "100%"},
                    DisplayCase{"pastTheEnd", 210, 206, 5415.0f, "100%"},
                    DisplayCase{"lengthUnknown", 5, 0, 5415.0f, "100%"},
                    DisplayCase{"lengthUnknownAtTheStart", 0, 0, 5415.0f, "100%"},
                    DisplayCase{"tinyShare", 1, 2147483647, 2.52155587e-6f, "0.00%"}),
    [](const auto& info) { return info.param.name; });

// A negative length gives no width, so the bar keeps its old width, while the caption still shows
// the signed share: 15 of -30 is -50%.
TEST(ProgressDisplay, ANegativeLengthLeavesTheWidthAsItWas) {
  const auto shown = engine::progressDisplay(15, -30);
  EXPECT_FALSE(shown.imgPBWidth.has_value());
  EXPECT_EQ(shown.lblPBCaption, "-50%");
}

struct DecimalCase {
  const char* name;
  double value;
  std::string text;
};
void PrintTo(const DecimalCase& c, std::ostream* os) { *os << c.name; }

class PlainDecimal : public testing::TestWithParam<DecimalCase> {};

TEST_P(PlainDecimal, WritesFifteenSignificantDigitsWithoutExponent) {
  EXPECT_EQ(engine::plainDecimal15(GetParam().value), GetParam().text);
}

// The value is rounded to fifteen significant digits and trailing zeros are dropped, so 0.1 + 0.2,
// held as 0.30000000000000004, prints "0.3". A large number has its digits past the fifteenth
// written as zeros, and a small one gets leading zeros instead of an exponent. Negative zero
// prints as "0".
INSTANTIATE_TEST_SUITE_P(
    Table, PlainDecimal,
    testing::Values(DecimalCase{"zero", 0.0, "0"}, DecimalCase{"negativeZero", -0.0, "0"},
                    DecimalCase{"half", 0.5, "0.5"}, DecimalCase{"whole", 100.0, "100"},
                    DecimalCase{"third", 100.0 / 3, "33.3333333333333"},
                    DecimalCase{"quarter", 12.25, "12.25"},
                    DecimalCase{"small", 4.65661287524579e-8, "0.0000000465661287524579"},
                    DecimalCase{"large", 1234567890123456789.0, "1234567890123460000"},
                    DecimalCase{"negative", -50.0, "-50"},
                    DecimalCase{"roundsTheSixteenthDigit", 0.1 + 0.2, "0.3"}),
    [](const auto& info) { return info.param.name; });
