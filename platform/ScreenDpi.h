// The screen's resolution as fonts are sized for it.
#pragma once

namespace platform {

// The primary screen's vertical logical dots per inch, rounded to a whole number; 96 when there
// is no screen (no application or no display).
int screenLogPixelsY();

}  // namespace platform
