// The screen's twips per pixel, which the options window reads when it loads.
#pragma once

namespace options {

struct TwipsPerPixel {
  double x = 15.0;
  double y = 15.0;
};

// 1440 divided by the primary screen's logical dots per inch, horizontally and vertically.
// Returns 15 for a direction whose figure is unknown (no screen).
TwipsPerPixel screenTwipsPerPixel();

}  // namespace options
