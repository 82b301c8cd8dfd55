#include "shared/LeadingNumber.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace shared {
namespace {

bool isIgnored(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Value of c as a digit of the given base, or -1.
int digitValue(char c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9') value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value < base ? value : -1;
}

// "&H1F" or "&O17" (the prefix already checked): the digits of the base up to the first other
// character. No digit gives 0.
double readPrefixed(std::string_view digits, int base) {
  double value = 0;
  for (char c : digits) {
    int d = digitValue(c, base);
    if (d < 0) break;
    value = value * base + d;
  }
  return value;
}

// Beyond these decimal magnitudes a double holds only infinity or zero.
constexpr long long kMaxMagnitude = 310;
constexpr long long kMinMagnitude = -330;

// a + b, held at the ends of the range instead of wrapping.
long long saturatingAdd(long long a, long long b) {
  long long sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    return b > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
  }
  return sum;
}

// Sign, mantissa and exponent of a decimal number at the start of text; 0 when there is none.
double readDecimal(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  std::string intDigits, fracDigits;
  while (i < text.size() && isDigit(text[i])) intDigits += text[i++];
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && isDigit(text[i])) fracDigits += text[i++];
  }
  if (intDigits.empty() && fracDigits.empty()) return 0;

  // The exponent counts only when at least one digit follows the letter and its sign. It is held
  // at a bound far past any double instead of overflowing.
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
    if (j < text.size() && isDigit(text[j])) {
      constexpr long long kCap = 1'000'000'000'000'000'000;
      while (j < text.size() && isDigit(text[j])) {
        const int digit = text[j++] - '0';
        exponent = exponent > (kCap - digit) / 10 ? kCap : exponent * 10 + digit;
      }
      if (expNegative) exponent = -exponent;
    }
  }

  // Only the significant digits count: leading zeros add nothing, trailing ones move the scale.
  const std::string digits = intDigits + fracDigits;
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return negative ? -0.0 : 0.0;
  const size_t last = digits.find_last_not_of('0');
  const std::string significant = digits.substr(first, last - first + 1);

  // The value is significant x 10^scale, and 10^(magnitude - 1) <= value < 10^magnitude.
  const long long scale = saturatingAdd(exponent, static_cast<long long>(digits.size() - 1 - last) -
                                                      static_cast<long long>(fracDigits.size()));
  const long long magnitude = saturatingAdd(scale, static_cast<long long>(significant.size()));
  double value = 0;
  if (magnitude > kMaxMagnitude) {
    value = std::numeric_limits<double>::infinity();
  } else if (magnitude >= kMinMagnitude) {
    const std::string normal = significant + "e" + std::to_string(scale);
    auto result = std::from_chars(normal.data(), normal.data() + normal.size(), value,
                                  std::chars_format::scientific);
    if (result.ec == std::errc::result_out_of_range) {
      value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
  }
  return negative ? -value : value;
}

template <typename Int>
std::optional<Int> roundTo(double number) {
  if (std::isnan(number)) return std::nullopt;
  double whole = std::floor(number);
  const double rest = number - whole;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  if (whole < static_cast<double>(std::numeric_limits<Int>::min()) ||
      whole > static_cast<double>(std::numeric_limits<Int>::max())) {
    return std::nullopt;
  }
  return static_cast<Int>(whole);
}

}  // namespace

double LeadingNumber(std::string_view text) {
  std::string kept;
  kept.reserve(text.size());
  for (char c : text) {
    if (!isIgnored(c)) kept += c;
  }
  std::string_view rest(kept);
  if (rest.size() >= 2 && rest[0] == '&') {
    if (rest[1] == 'H' || rest[1] == 'h') return readPrefixed(rest.substr(2), 16);
    if (rest[1] == 'O' || rest[1] == 'o') return readPrefixed(rest.substr(2), 8);
  }
  return readDecimal(rest);
}

std::optional<int16_t> roundToInt16(double number) { return roundTo<int16_t>(number); }
std::optional<int32_t> roundToInt32(double number) { return roundTo<int32_t>(number); }

}  // namespace shared
