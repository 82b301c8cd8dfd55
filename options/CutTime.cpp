#include "options/CutTime.h"

#include <charconv>
#include <cmath>

#include "shared/LeadingNumber.h"

namespace options {

std::string numberText(double number) {
  if (number == 0 || std::isnan(number)) return "0";
  if (std::isinf(number)) return number > 0 ? "inf" : "-inf";
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

std::array<std::string, 3> timeTexts(int32_t seconds) {
  // Each part is worked out from the ones before it as their texts read back, the way the
  // boxes are filled one after another.
  const double total = seconds;
  std::array<std::string, 3> texts;
  texts[0] = numberText(std::floor(total / 3600));
  const double hours = shared::LeadingNumber(texts[0]);
  texts[1] = numberText(std::floor((total - 3600 * hours) / 60));
  const double minutes = shared::LeadingNumber(texts[1]);
  texts[2] = numberText(total - 3600 * hours - 60 * minutes);
  return texts;
}

std::optional<int32_t> totalSeconds(double hours, double minutes, double seconds) {
  return shared::roundToInt32(3600 * hours + 60 * minutes + seconds);
}

}  // namespace options
