// The screen's metrics as the windows' layouts need them: twips per pixel.
#pragma once

namespace platform {

// 1440 divided by the primary screen's logical dots per inch, horizontally and vertically: 15 at
// 96 dots per inch, 12 at 120. 15 when there is no screen.
float twipsPerPixelX();
float twipsPerPixelY();

}  // namespace platform
