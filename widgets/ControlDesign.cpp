/*
 * Converts twips to pixels, rescales a window design in place axis by axis, and checks whether a
 * top-level control starts within the client area.
 */
#include "widgets/ControlDesign.h"

#include <cmath>

namespace {

void rescale(std::optional<double>& value, const Rescaling& by) {
  if (value) *value = by(*value);  // a control without this property skips it
}

}  // namespace

int twipsToPixels(double twips, double twipsPerPixel) {
  // std::lround rounds halves away from zero: 22.5 twips at 15 per pixel is 1.5, so 2 pixels.
  return static_cast<int>(std::lround(twips / twipsPerPixel));
}

void rescaleDesign(WindowDesign& design, const Rescaling& x, const Rescaling& y) {
  design.width = x(design.width);
  design.height = y(design.height);
  for (auto& c : design.controls) {
    rescale(c.left, x);
    rescale(c.top, y);
    rescale(c.width, x);
    rescale(c.height, y);
    rescale(c.fontSize, x);
    for (double& column : c.columnWidths) column = x(column);
  }
}

bool insideClientArea(const ControlDesign& c, const WindowDesign& w) {
  if (!c.parent.empty()) return true;
  // A top-level control lacking left or top counts as outside.
  return c.left && c.top && *c.left >= 0 && *c.top >= 0 && *c.left < w.width && *c.top < w.height;
}
