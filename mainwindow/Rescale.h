// The rescaling of the main window's layout for a screen whose twips per pixel differ from the
// design's 15, so that the window and every control keep their sizes in pixels.
#pragma once

#include "widgets/ControlDesign.h"

// Rescales the layout in place for a screen of twipsPerPixelX by twipsPerPixelY twips per pixel,
// each value multiplied by its factor and divided by 15 in single precision: the window's width
// (X) and height (Y); then txtPath's font size (Y); then every control, hidden ones and members of
// arrays included: left (X), top (Y), width (X), height (Y), font size (X), so that txtPath's font
// is scaled twice. A value a control lacks is skipped. The list view's column widths go with X as
// well, so that its columns keep their widths in pixels.
void rescaleLayout(WindowDesign& layout, float twipsPerPixelX, float twipsPerPixelY);
