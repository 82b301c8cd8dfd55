#include "mainwindow/Rescale.h"

namespace {

constexpr int kDesignTwipsPerPixel = 15;

double scaled(double value, float factor) {
  return static_cast<float>(value) * factor / kDesignTwipsPerPixel;
}

void scale(std::optional<double>& value, float factor) {
  if (value) *value = scaled(*value, factor);  // a control without this property skips it
}

}  // namespace

void rescaleLayout(WindowLayout& layout, float twipsPerPixelX, float twipsPerPixelY) {
  // 1. The window itself.
  layout.width = scaled(layout.width, twipsPerPixelX);
  layout.height = scaled(layout.height, twipsPerPixelY);

  // 2. The output folder's font once by the vertical figure; the loop scales it again.
  for (auto& c : layout.controls)
    if (c.name == "txtPath") scale(c.fontSize, twipsPerPixelY);

  // 3. Every control, five separate updates.
  for (auto& c : layout.controls) {
    scale(c.left, twipsPerPixelX);
    scale(c.top, twipsPerPixelY);
    scale(c.width, twipsPerPixelX);
    scale(c.height, twipsPerPixelY);
    scale(c.fontSize, twipsPerPixelX);
    for (double& column : c.columnWidths) column = scaled(column, twipsPerPixelX);
  }
}
