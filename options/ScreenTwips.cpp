/*
 * Reads the twips per pixel for both directions from the platform layer.
 */
#include "options/ScreenTwips.h"

#include "platform/Screen.h"

namespace options {

TwipsPerPixel screenTwipsPerPixel() {
  return {platform::twipsPerPixelX(), platform::twipsPerPixelY()};
}

}  // namespace options
