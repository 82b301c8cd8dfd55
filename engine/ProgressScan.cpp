#include "engine/ProgressScan.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the decimal number (digits, at most one ".", digits) at the start of text, and
// whether it holds at least one digit.
size_t decimalPrefix(std::string_view text, bool* hasDigit) {
  size_t i = 0;
  bool point = false;
  *hasDigit = false;
  for (; i < text.size(); ++i) {
    if (isDigit(text[i])) {
      *hasDigit = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  return i;
}

// Reads a decimal number (from_chars: never the user's locale).
double readDecimal(std::string_view digits) {
  double value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
  return value;
}

// One field of the duration text: a decimal number, perhaps followed by commas.
std::optional<double> durationField(std::string_view field) {
  bool hasDigit = false;
  const size_t n = decimalPrefix(field, &hasDigit);
  if (!hasDigit) return std::nullopt;
  for (size_t i = n; i < field.size(); ++i) {
    if (field[i] != ',') return std::nullopt;
  }
  return readDecimal(field.substr(0, n));
}

// value with 15 significant digits, as digits (no trailing zeros) and the power of ten of the
// first digit; value must not be 0.
void significantDigits(double value, std::string* digits, int* exponent) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  const std::string_view text(buf, res.ptr - buf);  // "d.ddddddddddddddde+XX"
  const size_t e = text.find('e');
  *digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
  while (digits->size() > 1 && digits->back() == '0') digits->pop_back();
  std::string_view power = text.substr(e + 1);
  const bool negative = power.front() == '-';
  power.remove_prefix(1);  // the sign
  int magnitude = 0;
  std::from_chars(power.data(), power.data() + power.size(), magnitude);
  *exponent = negative ? -magnitude : magnitude;
}

// value with 15 significant digits, read back.
double roundTo15Digits(double value) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  double back = 0;
  std::from_chars(buf, res.ptr, back);
  return back;
}

}  // namespace

std::string figuresAfter(std::string_view piece, std::string_view key) {
  std::string joined;
  if (piece.size() <= key.size()) return joined;
  // Start positions whose match leaves at least one character after it.
  for (size_t i = 0; i + key.size() < piece.size(); ++i) {
    if (piece.compare(i, key.size(), key) != 0) continue;
    for (size_t j = i + key.size(); j < piece.size() && piece[j] != ' '; ++j) {
      joined.push_back(piece[j]);
    }
  }
  return joined;
}

std::optional<int32_t> wholeSeconds(double seconds) {
  const double whole = std::nearbyint(seconds);  // the default rounding: halves to even
  if (!(whole >= std::numeric_limits<int32_t>::min() &&
        whole <= std::numeric_limits<int32_t>::max())) {
    return std::nullopt;
  }
  return static_cast<int32_t>(whole);
}

std::optional<int32_t> durationSeconds(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (fields.size() < 3) {
    const size_t colon = text.find(':', start);
    fields.push_back(text.substr(start, colon == std::string_view::npos ? colon : colon - start));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  if (fields.size() < 3) return std::nullopt;
  const auto hours = durationField(fields[0]);
  const auto minutes = durationField(fields[1]);
  const auto seconds = durationField(fields[2]);
  if (!hours || !minutes || !seconds) return std::nullopt;
  return wholeSeconds(*hours * 3600 + *minutes * 60 + *seconds);
}

int32_t elapsedSeconds(std::string_view text) {
  bool hasDigit = false;
  const size_t n = decimalPrefix(text, &hasDigit);
  if (!hasDigit) return 0;
  return wholeSeconds(readDecimal(text.substr(0, n))).value_or(0);
}

std::string plainDecimal15(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  std::string digits;
  int exponent = 0;
  significantDigits(std::fabs(value), &digits, &exponent);
  const int before = exponent + 1;  // digits before the point
  std::string text;
  if (before <= 0) {
    text = "0." + std::string(-before, '0') + digits;
  } else if (before >= static_cast<int>(digits.size())) {
    text = digits + std::string(before - digits.size(), '0');
  } else {
    text = digits.substr(0, before) + "." + digits.substr(before);
  }
  return value < 0 ? "-" + text : text;
}

ProgressDisplay progressDisplay(int32_t t, int32_t fileDuration) {
  ProgressDisplay shown;
  if (fileDuration == 0 || static_cast<double>(t) / fileDuration >= 1) {
    shown.imgPBWidth = kFullBarTwips;
    shown.lblPBCaption = "100%";
    return shown;
  }
  const double r = roundTo15Digits(static_cast<double>(t) / fileDuration);
  const float width = static_cast<float>(5415.0 * r);
  // A negative length (a cut of negative duration) would give a negative width, which no bar can
  // take: the width is left as it was.
  if (!(width < 0)) shown.imgPBWidth = width;
  shown.lblPBCaption = plainDecimal15(100 * r).substr(0, 4) + "%";
  return shown;
}

}  // namespace engine
