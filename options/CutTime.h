// The cut's times as the options window shows and reads them: hours, minutes and seconds.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace options {

// The text of a number: its shortest plain decimal form, "-" in front of a negative one, never
// an exponent (90 gives "90", 1.5 gives "1.5", -5 gives "-5").
std::string numberText(double number);

// The hour, minute and second texts of a time in seconds: H = floor(T / 3600),
// M = floor((T - 3600 H) / 60), S = T - 3600 H - 60 M. 90 gives 0, 1, 30; 3725 gives 1, 2, 5;
// -5 gives -1, 59, 55.
std::array<std::string, 3> timeTexts(int32_t seconds);

// 3600 x hours + 60 x minutes + seconds, worked out in double precision and taken to the nearest
// whole number, a half going to the even neighbour. Returns nothing when the total lies outside
// the signed 32-bit range (or is no number at all).
std::optional<int32_t> totalSeconds(double hours, double minutes, double seconds);

}  // namespace options
