// The main window's design: every control with its kind, place in twips, font, texts and state.
#pragma once

#include <optional>
#include <string>
#include <vector>

// What a control of the main window is, and so which Qt widget stands for it.
enum class ControlKind {
  PictureButton,    // a picture that acts as a button; shows no picture until hovered
  Label,            // a text
  PictureArea,      // a plain area that holds other controls or takes drops
  ListView,         // the list of queued files, in report view
  ChoiceList,       // a drop-down list the user picks from and cannot type into
  TextBox,          // a one-line text box
  Button,           // a push button
  ProgressPicture,  // a picture stretched to its control's size
  ListBox,          // a hidden list of texts
  Timer,            // a timer; no place, no font
};

// One control as designed, before start-up changes anything. Places are in twips (15 to a pixel
// at 96 dots per inch) from the top-left corner of the window's client area, or of the parent
// control; a value the control does not have (a timer has no place, a picture no font) is empty.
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

// The window's own size in twips and its controls.
struct WindowLayout {
  double width = 0;   // client area, twips
  double height = 0;  // client area, twips
  std::vector<ControlDesign> controls;
};

// The main window's design: 10830 x 7260 twips and every control in creation order (a control
// created later lies in front of those before it).
const WindowLayout& designLayout();

// A length in twips as whole pixels at the given twips per pixel, rounded to the nearest.
int twipsToPixels(double twips, double twipsPerPixel = 15.0);
