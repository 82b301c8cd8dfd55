// The options window's design: its size, font and every control with its place in twips, and the
// rescaling for the screen's twips per pixel.
#pragma once

#include "widgets/ControlDesign.h"

namespace options {

// The screen's twips per pixel in each direction; 15 at 96 dots per inch.
struct TwipsPerPixel {
  double x = kDesignTwipsPerPixel;
  double y = kDesignTwipsPerPixel;
};

// The design as laid out at 15 twips per pixel: 4905 x 2595 twips, Tahoma 9 pt.
WindowDesign designLayout();

// The layout for a screen of the given twips per pixel: the window's width and every control's
// left, width and font size multiplied by twipsPerPixelX / 15, the window's height and every
// control's top and height by twipsPerPixelY / 15. A control without a font keeps none.
WindowDesign rescaledLayout(const WindowDesign& layout, double twipsPerPixelX,
                            double twipsPerPixelY);

}  // namespace options
