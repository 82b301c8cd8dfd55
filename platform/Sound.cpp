/*
 * Returns the installed sound, else one PulseSound made on first use and kept.
 */
#include "platform/Sound.h"

#include "platform/PulseSound.h"

namespace platform {
namespace {
Sound* installed = nullptr;
}

Sound& sound() {
  if (installed) return *installed;
  static PulseSound pulse;
  return pulse;
}

void setSound(Sound* s) { installed = s; }

}  // namespace platform
