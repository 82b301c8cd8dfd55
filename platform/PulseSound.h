// Synchronous playback through PulseAudio's simple API, the file read with libsndfile.
#pragma once

#include "platform/Sound.h"

namespace platform {

class PulseSound : public Sound {
 public:
  bool playSync(const std::string& path) override;

  // Played when the file asked for is missing.
  static constexpr const char* kDefaultSound = "/usr/share/sounds/freedesktop/stereo/complete.oga";
};

}  // namespace platform
