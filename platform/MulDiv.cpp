/*
 * Computes a * b / c on 64-bit magnitudes, then restores the sign and checks the 32-bit range.
 */
#include "platform/MulDiv.h"

#include <limits>

namespace platform {

int32_t mulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  // |a * b| < 2^62 and |c| <= 2^31: the magnitudes and the half-divisor fit in 64 bits.
  const int64_t product = int64_t{a} * int64_t{b};
  const uint64_t magnitude = product < 0 ? uint64_t(0) - uint64_t(product) : uint64_t(product);
  const uint64_t divisor = c < 0 ? uint64_t(0) - uint64_t(int64_t{c}) : uint64_t(c);
  // Adding half the divisor to the magnitude rounds halves away from zero: 5 * 1 / 2 gives (5 + 1)
  // / 2 = 3, and -5 * 1 / 2 gives -3.
  const uint64_t quotient = (magnitude + divisor / 2) / divisor;
  const bool negative = (product < 0) != (c < 0);
  if (negative) {
    if (quotient > uint64_t(std::numeric_limits<int32_t>::max()) + 1) return -1;
    return int32_t(-int64_t(quotient));
  }
  if (quotient > uint64_t(std::numeric_limits<int32_t>::max())) return -1;
  return int32_t(quotient);
}

}  // namespace platform
