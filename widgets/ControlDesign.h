// A window's design: the window's size and font and every control with its kind, place in twips,
// font, texts and state, as the window is built before start-up changes anything. Each window
// keeps its own table beside it; DesignedControls.h makes the widgets from it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What a control is, and so which widget stands for it. The picture area, the list view, the
// progress picture and the check box are made by the window that has them (DesignedControls.h).
enum class ControlKind {
  PictureButton,    // a picture that acts as a button; shows no picture until hovered
  Label,            // a text
  PictureArea,      // a plain area that holds other controls or takes drops
  ListView,         // a list in report view with column headers
  ChoiceList,       // a drop-down list the user picks from and cannot type into
  TextBox,          // a one-line text box
  Button,           // a push button; never the default button
  ProgressPicture,  // a picture stretched to its control's size
  ListBox,          // a list of texts
  CheckBox,         // a check box
  Timer,            // a timer; no place, no font
};

// One control as designed. Places are in twips (15 to a pixel at 96 dots per inch) from the
// top-left corner of the window's client area, or of the parent control; a value the control does
// not have (a timer has no place, a picture no font) is empty.
struct ControlDesign {
  std::string name{};  // design name; members of arrays carry their index: "imgToolbar(3)"
  ControlKind kind{};
  std::string parent{};  // "" for the window itself, else the holding control ("picText")
  std::optional<double> left{}, top{}, width{}, height{};
  std::optional<double> fontSize{};  // points
  bool bold = false;
  bool underline = false;
  bool shown = true;  // visible at start (a shown control may still lie outside the window)
  int tabIndex = -1;  // position in the focus order; -1 for controls that take no focus
  bool hand = false;  // the pointing-hand cursor over it
  bool centred = false;
  bool acceptsDrops = false;
  std::optional<unsigned> textColour{};  // 0xRRGGBB; empty: the window's text colour
  std::string caption{};                 // labels in their design form ("&&" shows as "&")
  std::string toolTip{};
  std::vector<std::string> items{};    // choice lists; column headers of the list view
  std::vector<double> columnWidths{};  // list view columns, twips
  int intervalMs = 0;                  // timers
};

// A window's client area in twips, its own font (the font of the controls without one of their
// own) and its controls in creation order (a control created later lies in front of those before
// it).
struct WindowDesign {
  double width = 0;
  double height = 0;
  double fontSize = 9;  // points
  std::vector<ControlDesign> controls;
};

// The twips per pixel that the designs are laid out for: 96 dots per inch.
inline constexpr double kDesignTwipsPerPixel = 15.0;

// A length in twips as whole pixels at the given twips per pixel, rounded to the nearest.
int twipsToPixels(double twips, double twipsPerPixel = kDesignTwipsPerPixel);

// A window's own arithmetic for one value rescaled for the screen in one direction.
using Rescaling = std::function<double(double value)>;

// Rescales the design in place: the window's width, every control's left, width, font size and
// list column widths by x; the window's height, every control's top and height by y. A value a
// control lacks is skipped. The window's own font keeps its size.
void rescaleDesign(WindowDesign& design, const Rescaling& x, const Rescaling& y);

// True when the control lies in the window's client area: at or right of and below its top-left
// corner and before its width and height; a control inside another control counts as inside.
bool insideClientArea(const ControlDesign& control, const WindowDesign& window);
