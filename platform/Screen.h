// The screen's metrics as the windows' layouts and fonts need them.
#pragma once

namespace platform {

// 1440 divided by the primary screen's logical dots per inch, horizontally and vertically: 15 at
// 96 dots per inch, 12 at 120. 15 when there is no screen.
float twipsPerPixelX();
float twipsPerPixelY();

// The primary screen's vertical logical dots per inch, rounded to a whole number; 96 when there
// is no screen (no application or no display).
int screenLogPixelsY();

}  // namespace platform
