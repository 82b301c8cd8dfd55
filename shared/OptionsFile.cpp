#include "shared/OptionsFile.h"

#include <optional>
#include <vector>

#include "platform/FileAccess.h"
#include "platform/ProgramFolder.h"
#include "shared/FieldReader.h"
#include "shared/LeadingNumber.h"
#include "shared/SharedSettings.h"

namespace shared {
namespace {

// Stores the value when there is one. The rounding gives none for a number that does not fit the
// setting's width, which then keeps what it held.
template <typename Int>
void assignIfPresent(Int& setting, const std::optional<Int>& value) {
  if (value) setting = *value;
}

}  // namespace

std::string optionsFilePath() {
  const std::string folder = platform::programFolder();
  if (folder.empty()) return "";
  return folder == "/" ? "/options.ini" : folder + "/options.ini";
}

void SaveOptions() {
  const std::string path = optionsFilePath();
  if (path.empty()) return;
  auto line = [](long long value) { return std::to_string(value) + "\r\n"; };
  const std::string text =
      line(SoundReminder) + line(MusicCutter) + line(CutStart) + line(CutDuration);
  platform::writeFileAtomically(path, text);  // a failed write is not reported
}

void LoadOptions() {
  const std::string path = optionsFilePath();
  if (path.empty() || !platform::isRegularFile(path)) {
    // No file: reminder sound on, no cut; the times keep their start-up zero.
    SoundReminder = 0;
    MusicCutter = 0;
    return;
  }

  // The fields; a file that cannot be read has none.
  const std::vector<std::string> fields =
      readFields(platform::readFileBytes(path, kSettingsFileReadLimit).value_or(""));

  // Each field that is there, in order; a missing one leaves its setting alone.
  auto field = [&fields](size_t i) -> std::optional<double> {
    if (i >= fields.size()) return std::nullopt;
    return LeadingNumber(fields[i]);
  };
  if (auto n = field(0)) assignIfPresent(SoundReminder, roundToInt16(*n));
  if (auto n = field(1)) assignIfPresent(MusicCutter, roundToInt16(*n));
  if (auto n = field(2)) assignIfPresent(CutStart, roundToInt32(*n));
  if (auto n = field(3)) assignIfPresent(CutDuration, roundToInt32(*n));
}

}  // namespace shared
