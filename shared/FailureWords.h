// Why a queued file gave no output, in the words the end-of-run message shows after its name:
// short and plain, lower case, never a path. The batch run and the encoder program conv both take
// their words from here, so one fault reads alike whichever of them finds it. Header only, as conv
// is a program of its own.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace shared {

inline const std::string kNotARegularFile = "not a regular file";
inline const std::string kCannotBeReadAsSound = "cannot be read as sound";
inline const std::string kDiskIsFull = "the disk is full";
inline const std::string kNoOutputFolder = "no output folder is chosen";

// conv's last line when it fails: this, then the reason. Its other "conv: " lines are notes.
inline constexpr std::string_view kEncoderErrorPrefix = "conv: error: ";

// "the output folder cannot be written: <why>", why in the system's words.
inline std::string outputFolderCannotBeWritten(std::string_view why) {
  return "the output folder cannot be written: " + std::string(why);
}

// "cannot be opened: <why>": the file is there but may not be read (Permission denied, ...).
inline std::string cannotBeOpened(std::string_view why) {
  return "cannot be opened: " + std::string(why);
}

// "the output's name cannot be used: <why>": the folder takes files, but not one of this name (a
// folder stands there, the name is too long, another user's file holds it).
inline std::string outputNameCannotBeUsed(std::string_view why) {
  return "the output's name cannot be used: " + std::string(why);
}

// Minutes and seconds, hours folded into the minutes: 12 -> "0:12", 4500 -> "75:00".
inline std::string minutesAndSeconds(long long seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
  return text;
}

// "the sound ends early (0:12 of 3:00)": what was decoded of what was expected. The decoded length
// is rounded down and the expected one to the nearest second, up where the two would otherwise
// read the same.
inline std::string soundEndsEarly(double decodedSeconds, double expectedSeconds) {
  const auto decoded = static_cast<long long>(std::floor(std::max(0.0, decodedSeconds)));
  auto expected = std::llround(std::max(0.0, expectedSeconds));
  if (expected <= decoded) expected = static_cast<long long>(std::ceil(expectedSeconds));
  return "the sound ends early (" + minutesAndSeconds(decoded) + " of " +
         minutesAndSeconds(expected) + ")";
}

}  // namespace shared
