#include "mainwindow/Rescale.h"

namespace {

// The main window's arithmetic: the value times the factor, divided by the whole number 15, in
// single precision.
Rescaling singlePrecision(float factor) {
  return [factor](double value) {
    return static_cast<float>(value) * factor / static_cast<int>(kDesignTwipsPerPixel);
  };
}

}  // namespace

void rescaleLayout(WindowDesign& layout, float twipsPerPixelX, float twipsPerPixelY) {
  const Rescaling x = singlePrecision(twipsPerPixelX);
  const Rescaling y = singlePrecision(twipsPerPixelY);

  // The output folder's font once by the vertical figure before the window and every control,
  // so that it is scaled again with the others.
  for (auto& c : layout.controls)
    if (c.name == "txtPath" && c.fontSize) c.fontSize = y(*c.fontSize);

  rescaleDesign(layout, x, y);
}
