/*
 * Tests shared::LeadingNumber, which reads the number at the start of a text and gives 0 when none
 * is there. It also tests roundToInt16 and roundToInt32, which round a double with halves going to
 * the even neighbour and give an empty optional when the result does not fit. Each group is a
 * table of cases run by one parameterised test.
 */
#include "shared/LeadingNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct NumberCase {
  std::string text;
  double expected;
};

// Some cases hold 1.5 million characters, so only the first 40 are shown, with "..." marking the
// cut. CR, tab and LF are escaped.
void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << '"';
  for (char ch : c.text.substr(0, 40)) {
    if (ch == '\r') {
      *os << "\\r";
    } else if (ch == '\t') {
      *os << "\\t";
    } else if (ch == '\n') {
      *os << "\\n";
    } else {
      *os << ch;
    }
  }
  *os << (c.text.size() > 40 ? "...\"" : "\"");
}

class LeadingNumberTest : public testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumberTest, ReadsTheNumberAtTheStart) {
  const NumberCase& c = GetParam();
  const double got = shared::LeadingNumber(c.text);
  // EXPECT_DOUBLE_EQ accepts values within four ULPs, and the largest finite double lies one ULP
  // from infinity. An overflow that stopped at a finite maximum would therefore pass, so
  // infinities are compared exactly.
  if (std::isinf(c.expected)) {
    EXPECT_EQ(got, c.expected);
  } else {
    EXPECT_DOUBLE_EQ(got, c.expected);
  }
}

// "1:30" reads 1 because the colon ends the number, while "1 2" reads 12 because spaces are
// skipped. "&O18" reads 1 because 8 is not an octal digit. In "0." followed by 1,500,000 zeros and
// then "1e1500005", the digit 1 stands at 10^-1500001; multiplied by 10^1500005 it gives 10^4 =
// 10000. In the "-0." case the digits 25 stand for 25 × 10^-402, so e402 gives -25. "0e999…" gives
// 0 because the mantissa is zero, whatever the exponent.
INSTANTIATE_TEST_SUITE_P(
    Texts, LeadingNumberTest,
    testing::Values(
        // Plain numbers, times and words as users type them.
        NumberCase{"90", 90}, NumberCase{"1:30", 1}, NumberCase{"abc", 0}, NumberCase{"", 0},
        NumberCase{"-5", -5}, NumberCase{"1.5", 1.5}, NumberCase{"1,5", 1}, NumberCase{"2e1", 20},
        NumberCase{"ON", 0},
        // Spaces, tabs and line feeds are ignored anywhere; a carriage return is not.
        NumberCase{"1 2", 12}, NumberCase{" \t7 \n", 7}, NumberCase{"- 1 . 5", -1.5},
        NumberCase{"2 e 1", 20}, NumberCase{"1\r2", 1}, NumberCase{"1\n2", 12},
        NumberCase{"1.\n5", 1.5},
        // Sign, digits and one decimal point.
        NumberCase{"+3", 3}, NumberCase{"-0", 0}, NumberCase{"00012", 12}, NumberCase{".5", 0.5},
        NumberCase{"5.", 5}, NumberCase{"1.2.3", 1.2}, NumberCase{"0.1", 0.1}, NumberCase{"-", 0},
        NumberCase{".", 0}, NumberCase{"+-1", 0}, NumberCase{"--1", 0}, NumberCase{"x12", 0},
        NumberCase{"12abc", 12},
        NumberCase{"123456789012345678901234567890", 1.2345678901234568e29},
        // Exponents with E or D in either case; a letter without digits ends the number.
        NumberCase{"2E+2", 200}, NumberCase{"2d1", 20}, NumberCase{"2D-1", 0.2},
        NumberCase{"1.5e3", 1500}, NumberCase{"1e", 1}, NumberCase{"1e+", 1}, NumberCase{"1e-x", 1},
        NumberCase{"3E2E1", 300}, NumberCase{"e5", 0}, NumberCase{"1e400", kInf},
        NumberCase{"-1e400", -kInf}, NumberCase{"1e-400", 0},
        NumberCase{"0e99999999999999999999", 0}, NumberCase{"0.00001e99999999999", kInf},
        // Long runs of zeros move the decimal point only as far as they reach.
        NumberCase{"0." + std::string(1'500'000, '0') + "1e1500005", 10000},
        NumberCase{"1" + std::string(1'500'000, '0') + "e-1500000", 1},
        NumberCase{"-0." + std::string(400, '0') + "25e402", -25},
        NumberCase{"0.1e-99999999999999999999999", 0},
        // Hexadecimal and octal whole numbers.
        NumberCase{"&H1F", 31}, NumberCase{"&hff", 255}, NumberCase{"&H7FFF", 32767},
        NumberCase{"&O17", 15}, NumberCase{"&o777", 511}, NumberCase{"&O18", 1},
        NumberCase{"&o8", 0}, NumberCase{"&H", 0}, NumberCase{"&HG1", 0}, NumberCase{"& H 1 F", 31},
        NumberCase{"&H1.5", 1}, NumberCase{"&X1", 0}, NumberCase{"&", 0}, NumberCase{"-&H1", 0}));

// One case type serves both rounding tables. An empty expected value means the number must be
// refused.
struct RoundCase {
  double number;
  std::optional<int32_t> expected;
};

void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.number; }

class RoundToInt16Test : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundToInt16Test, TakesHalvesToTheEvenNeighbourAndRefusesOutOfRange) {
  const RoundCase& c = GetParam();
  const std::optional<int16_t> got = shared::roundToInt16(c.number);
  // The presence check comes first, so *c.expected is read only when both sides hold a value.
  ASSERT_EQ(got.has_value(), c.expected.has_value());
  if (got) EXPECT_EQ(*got, *c.expected);
}

// 2.5 goes to 2 and -2.5 to -2. 32767.5 rounds to the even 32768, which does not fit and is
// refused. -32768.5 rounds to the even -32768, which fits. NaN and infinities are refused.
INSTANTIATE_TEST_SUITE_P(
    Numbers, RoundToInt16Test,
    testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2}, RoundCase{-1.5, -2},
                    RoundCase{-0.5, 0}, RoundCase{-2.5, -2}, RoundCase{0.49, 0}, RoundCase{0.51, 1},
                    RoundCase{-0.51, -1}, RoundCase{7, 7}, RoundCase{32767, 32767},
                    RoundCase{32767.4, 32767}, RoundCase{32766.5, 32766},
                    RoundCase{32767.5, std::nullopt}, RoundCase{32768, std::nullopt},
                    RoundCase{-32768, -32768}, RoundCase{-32768.5, -32768},
                    RoundCase{-32768.6, std::nullopt}, RoundCase{-32769, std::nullopt},
                    RoundCase{kInf, std::nullopt}, RoundCase{-kInf, std::nullopt},
                    RoundCase{std::numeric_limits<double>::quiet_NaN(), std::nullopt}));

class RoundToInt32Test : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundToInt32Test, TakesHalvesToTheEvenNeighbourAndRefusesOutOfRange) {
  const RoundCase& c = GetParam();
  const std::optional<int32_t> got = shared::roundToInt32(c.number);
  ASSERT_EQ(got.has_value(), c.expected.has_value());
  if (got) EXPECT_EQ(*got, *c.expected);
}

// 2147483647.5 rounds up to the even 2147483648 and is refused. -2147483648.5 rounds to the even
// -2147483648, the int32 minimum, and is kept. 1e300 is refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(
    Numbers, RoundToInt32Test,
    testing::Values(RoundCase{0.5, 0}, RoundCase{1.5, 2}, RoundCase{2.5, 2}, RoundCase{-1.5, -2},
                    RoundCase{90, 90}, RoundCase{40000, 40000}, RoundCase{2147483647, 2147483647},
                    RoundCase{2147483646.5, 2147483646}, RoundCase{2147483647.5, std::nullopt},
                    RoundCase{2147483648, std::nullopt},
                    RoundCase{-2147483648.0, std::numeric_limits<int32_t>::min()},
                    RoundCase{-2147483648.5, std::numeric_limits<int32_t>::min()},
                    RoundCase{-2147483649.0, std::nullopt}, RoundCase{1e300, std::nullopt},
                    RoundCase{kInf, std::nullopt}));

}  // namespace
