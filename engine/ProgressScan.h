// Reading the encoder's console output: the length after "Duration: ", the time after "time=",
// and the progress bar and percentage they give.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The width of the full progress bar, in twips.
inline constexpr float kFullBarTwips = 5415.0f;

// The texts that follow key in piece, each up to the next blank (or the piece's end), joined in
// order of their matches. A key that takes up the piece's last characters is not seen. Exact,
// case-sensitive comparison; "" when the key is not found. Never fails.
std::string figuresAfter(std::string_view piece, std::string_view key);

// A whole number of seconds from a double, halves to the even neighbour; nothing when the result
// lies outside the 32-bit range.
std::optional<int32_t> wholeSeconds(double seconds);

// The length in whole seconds from a duration text "H:M:S" (further ":" fields are ignored); each
// field a decimal number with "." as separator, which may end in commas ("25.77," reads as
// 25.77). Nothing when there are fewer than three fields, a field is no such number, or the sum
// does not fit 32 bits.
std::optional<int32_t> durationSeconds(std::string_view text);

// The elapsed whole seconds from a time text: the decimal number at its start (digits, one ".",
// digits), read up to the first character that cannot continue it; 0 when the text does not
// begin with a number or the number does not fit 32 bits.
int32_t elapsedSeconds(std::string_view text);

// value in plain decimal form with at most 15 significant digits: no exponent, a "0" before the
// point below 1, no trailing zeros, no point for a whole number.
std::string plainDecimal15(double value);

// What the progress display shows for elapsed seconds t of a file fileDuration seconds long.
struct ProgressDisplay {
  std::optional<float> imgPBWidth;  // twips; absent when the width cannot be set (negative)
  std::string lblPBCaption;         // "33.4%", "100%", ...
};
ProgressDisplay progressDisplay(int32_t t, int32_t fileDuration);

}  // namespace engine
