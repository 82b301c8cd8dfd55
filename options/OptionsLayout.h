// The options window's design: its size, font and every control with its place in twips, and the
// rescaling for the screen's twips per pixel.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace options {

enum class ControlKind { Label, ComboBox, CheckBox, TextBox, PushButton, PictureButton };

// One control as designed. Places are in twips from the client area's top-left corner (15 to a
// pixel at 96 dots per inch).
struct ControlDesign {
  std::string name;  // the design name, used as the widget's objectName
  ControlKind kind = ControlKind::Label;
  std::string text;  // caption or text; "" for a picture button
  double left = 0, top = 0, width = 0, height = 0;
  std::optional<double> fontPoints;  // nothing for a control without a font
  int tabIndex = -1;                 // -1 for a control that takes no focus
  std::string toolTip;
};

// The window's client area in twips, its own font and its controls.
struct WindowDesign {
  double width = 0;
  double height = 0;
  double fontPoints = 0;
  std::vector<ControlDesign> controls;
};

// The screen's twips per pixel in each direction; 15 at 96 dots per inch.
struct TwipsPerPixel {
  double x = 15.0;
  double y = 15.0;
};

// The design as laid out at 15 twips per pixel: 4905 x 2595 twips, Tahoma 9 pt.
WindowDesign designLayout();

// The layout for a screen of the given twips per pixel: the window's width and every control's
// left, width and font size multiplied by twipsPerPixelX / 15, the window's height and every
// control's top and height by twipsPerPixelY / 15. A control without a font keeps none.
WindowDesign rescaledLayout(const WindowDesign& layout, double twipsPerPixelX,
                            double twipsPerPixelY);

// A length in twips as whole pixels at the given twips per pixel, rounded to the nearest.
int twipsToPixels(double twips, double twipsPerPixel);

}  // namespace options
