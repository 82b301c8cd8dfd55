#include "options/OptionsLayout.h"

#include <cmath>

namespace options {
namespace {

constexpr double kDesignTwipsPerPixel = 15.0;
constexpr double kFormFont = 9.0;   // the window's own font: labels and push buttons
constexpr double kSmallFont = 7.5;  // the list, the check box and the time boxes

ControlDesign label(const char* name, const char* caption, double l, double t, double w, double h) {
  return {name, ControlKind::Label, caption, l, t, w, h, kFormFont, -1, ""};
}

ControlDesign timeBox(const char* name, double l, double t, double w, double h, int tab) {
  return {name, ControlKind::TextBox, "0", l, t, w, h, kSmallFont, tab, ""};
}

}  // namespace

WindowDesign designLayout() {
  WindowDesign w;
  w.width = 4905;
  w.height = 2595;
  w.fontPoints = kFormFont;
  w.controls = {
      label("Label1", "Sound Reminder:", 510, 330, 1410, 210),
      {"cmbSR", ControlKind::ComboBox, "", 2070, 300, 2445, 300, kSmallFont, 0,
       "MP3 Audio Bitrate"},
      label("Label2", "Cutter Setting:", 680, 780, 1245, 210),
      {"chkMC", ControlKind::CheckBox, "Music Cutter", 2070, 810, 225, 190, kSmallFont, 1, ""},
      label("Label3", "From:", 810, 1230, 465, 210),
      timeBox("txtFromH", 1410, 1185, 285, 270, 2),
      label("Label4", "Hour", 1800, 1200, 390, 210),
      timeBox("txtFromM", 2400, 1185, 465, 270, 3),
      label("Label5", "Min", 2940, 1200, 270, 210),
      timeBox("txtFromS", 3450, 1185, 645, 270, 4),
      label("Label6", "Sec", 4170, 1200, 300, 210),
      label("Label7", "Duration:", 570, 1590, 750, 210),
      timeBox("txtToH", 1410, 1545, 285, 270, 5),
      label("Label8", "Hour", 1800, 1590, 390, 210),
      timeBox("txtToM", 2400, 1545, 465, 270, 6),
      label("Label9", "Min", 2940, 1590, 270, 210),
      timeBox("txtToS", 3450, 1545, 645, 270, 7),
      label("Label10", "Sec", 4170, 1590, 300, 210),
      {"Command1", ControlKind::PushButton, "OK", 1980, 2010, 1065, 405, kFormFont, 18, ""},
      {"Command2", ControlKind::PushButton, "Back", 3270, 2010, 1095, 405, kFormFont, 19, ""},
      // Below the client area: never seen; "OK" and "Back" above run the same handlers.
      {"imgOK", ControlKind::PictureButton, "", 2490, 12040, 870, 270, std::nullopt, -1, ""},
      {"imgBack", ControlKind::PictureButton, "", 3690, 12040, 870, 270, std::nullopt, -1, ""},
  };
  return w;
}

WindowDesign rescaledLayout(const WindowDesign& layout, double twipsPerPixelX,
                            double twipsPerPixelY) {
  const double fx = twipsPerPixelX / kDesignTwipsPerPixel;
  const double fy = twipsPerPixelY / kDesignTwipsPerPixel;
  WindowDesign out = layout;
  out.width *= fx;
  out.height *= fy;
  for (auto& c : out.controls) {
    c.left *= fx;
    c.width *= fx;
    c.top *= fy;
    c.height *= fy;
    if (c.fontPoints) *c.fontPoints *= fx;
  }
  return out;
}

int twipsToPixels(double twips, double twipsPerPixel) {
  return static_cast<int>(std::lround(twips / twipsPerPixel));
}

}  // namespace options
