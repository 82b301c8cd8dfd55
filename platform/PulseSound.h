// Synchronous playback through PulseAudio, the file read with libsndfile, every wait bounded.
#pragma once

#include <chrono>

#include "platform/Sound.h"

namespace platform {

class PulseSound : public Sound {
 public:
  // Returns false when the file cannot be read, the server cannot be reached or does not answer
  // within kConnectDeadline, or the sound has not ended kPlayMargin after its own length.
  bool playSync(const std::string& path) override;

  // Played when the file asked for is missing.
  static constexpr const char* kDefaultSound = "/usr/share/sounds/freedesktop/stereo/complete.oga";

  // A server that takes the connection but never answers would otherwise hold the window for
  // libpulse's 30-second reply timeout.
  static constexpr std::chrono::milliseconds kConnectDeadline{2000};
  // Room for the server's buffering and a busy machine beyond the sound's own length.
  static constexpr std::chrono::milliseconds kPlayMargin{2000};
};

}  // namespace platform
