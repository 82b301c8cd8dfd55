// The four shared settings as one value, for tests that set them and compare them.
#pragma once

#include <cstdint>
#include <ostream>

#include "shared/SharedSettings.h"

struct Settings {
  int16_t soundReminder;
  int16_t musicCutter;
  int32_t cutStart;
  int32_t cutDuration;
  bool operator==(const Settings&) const = default;
};

inline void PrintTo(const Settings& s, std::ostream* os) {
  *os << "{" << s.soundReminder << ", " << s.musicCutter << ", " << s.cutStart << ", "
      << s.cutDuration << "}";
}

// The settings as they are now.
inline Settings current() {
  return {shared::SoundReminder, shared::MusicCutter, shared::CutStart, shared::CutDuration};
}

inline void setAll(const Settings& s) {
  shared::SoundReminder = s.soundReminder;
  shared::MusicCutter = s.musicCutter;
  shared::CutStart = s.cutStart;
  shared::CutDuration = s.cutDuration;
}
