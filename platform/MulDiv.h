// Multiply-then-divide of 32-bit numbers, rounded the way the font and screen code expects.
#pragma once

#include <cstdint>

namespace platform {

// a * b / c, computed in 64 bits and rounded to the nearest whole number, halves away from zero.
// Returns -1 when c is 0 or the result does not fit in 32 bits.
int32_t mulDiv(int32_t a, int32_t b, int32_t c);

}  // namespace platform
