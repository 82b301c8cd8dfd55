// Playing a short sound to its end, the way the reminder after a run needs it.
#pragma once

#include <string>

namespace platform {

class Sound {
 public:
  virtual ~Sound() = default;
  // Plays the WAV file and returns when it has ended. A missing file plays the desktop's default
  // sound instead. Returns false when nothing could be played (no sound server, say); that is
  // never an error to the caller.
  virtual bool playSync(const std::string& path) = 0;
};

// The sound in use: PulseAudio, unless a test installed another.
Sound& sound();

// Installs a sound (not owned); nullptr goes back to PulseAudio.
void setSound(Sound* sound);

}  // namespace platform
