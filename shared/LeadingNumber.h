// Reads the number at the start of a text, and takes a number to a whole-number setting.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace shared {

// The number that the text begins with. Spaces, tabs and line feeds are ignored wherever they
// stand ("1 2" reads as 12). A number is an optional "+" or "-", decimal digits with at most one
// "." (always the decimal point, whatever the locale), then optionally "E" or "D" (either case),
// an optional sign and digits; "&H" and "&O" (either case) start a hexadecimal or octal whole
// number. Reading stops at the first character that cannot continue the number. Returns 0 when
// the text does not begin with a number; a number too large for a double gives +/-infinity.
double LeadingNumber(std::string_view text);

// The nearest whole number, a half going to the even neighbour (2.5 gives 2, -1.5 gives -2).
// Returns nothing when that whole number lies outside the type's range (or for NaN).
std::optional<int16_t> roundToInt16(double number);
std::optional<int32_t> roundToInt32(double number);

}  // namespace shared
