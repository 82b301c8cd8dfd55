/*
 * Builds the options window's design as a list of control descriptions measured in twips, and
 * makes rescaled copies for a screen's twips per pixel. Helper functions fill the shared fields
 * for labels, time boxes, push buttons and the hidden picture buttons. designLayout lists every
 * control with its tab index. rescaledLayout copies a design and passes one multiplying function
 * per direction to rescaleDesign.
 */
#include "options/OptionsLayout.h"

namespace options {
namespace {

constexpr double kFormFont = 9.0;   // the window's own font: labels and push buttons
constexpr double kSmallFont = 7.5;  // the list, the check box and the time boxes

ControlDesign label(const char* name, const char* caption, double l, double t, double w, double h) {
  return {.name = name,
          .kind = ControlKind::Label,
          .left = l,
          .top = t,
          .width = w,
          .height = h,
          .fontSize = kFormFont,
          .caption = caption};
}

// Every time box starts with the text "0" in the small font. tab is its place in the tab order.
ControlDesign timeBox(const char* name, double l, double t, double w, double h, int tab) {
  return {.name = name,
          .kind = ControlKind::TextBox,
          .left = l,
          .top = t,
          .width = w,
          .height = h,
          .fontSize = kSmallFont,
          .tabIndex = tab,
          .caption = "0"};
}

ControlDesign pushButton(const char* name, const char* caption, double l, double t, double w,
                         double h, int tab) {
  return {.name = name,
          .kind = ControlKind::Button,
          .left = l,
          .top = t,
          .width = w,
          .height = h,
          .fontSize = kFormFont,
          .tabIndex = tab,
          .caption = caption};
}

// Below the client area: never seen; "OK" and "Back" run the same handlers.
ControlDesign pictureButton(const char* name, double l) {
  return {.name = name,
          .kind = ControlKind::PictureButton,
          .left = l,
          .top = 12040,
          .width = 870,
          .height = 270,
          .hand = true};
}

// The factor of one direction: the screen's twips per pixel over the design's.
Rescaling byFactor(double twipsPerPixel) {
  // Example: a screen at 12 twips per pixel (120 dots per inch) gives 12 / 15 = 0.8, so a width of
  // 4905 twips becomes 3924.
  const double factor = twipsPerPixel / kDesignTwipsPerPixel;
  // The lambda captures the factor by value, so the function stays valid after byFactor returns.
  return [factor](double value) { return value * factor; };
}

}  // namespace

// Each control carries the name that the window later uses to find it, for example "txtFromH".
WindowDesign designLayout() {
  WindowDesign w;
  w.width = 4905;
  w.height = 2595;
  w.fontSize = kFormFont;
  // Tab indices run 0 to 7 for the list, the check box and the six time boxes, then 18 and 19 for
  // the two push buttons. Labels and picture buttons get no tab index.
  w.controls = {
      label("Label1", "Sound Reminder:", 510, 330, 1410, 210),
      {.name = "cmbSR",
       .kind = ControlKind::ChoiceList,
       .left = 2070,
       .top = 300,
       .width = 2445,
       .height = 300,
       .fontSize = kSmallFont,
       .tabIndex = 0,
       .toolTip = "MP3 Audio Bitrate",
       .items = {"ON", "OFF"}},
      label("Label2", "Cutter Setting:", 680, 780, 1245, 210),
      {.name = "chkMC",
       .kind = ControlKind::CheckBox,
       .left = 2070,
       .top = 810,
       .width = 225,
       .height = 190,
       .fontSize = kSmallFont,
       .tabIndex = 1,
       .caption = "Music Cutter"},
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
      pushButton("Command1", "OK", 1980, 2010, 1065, 405, 18),
      pushButton("Command2", "Back", 3270, 2010, 1095, 405, 19),
      pictureButton("imgOK", 2490),
      pictureButton("imgBack", 3690),
  };
  return w;
}

WindowDesign rescaledLayout(const WindowDesign& layout, double twipsPerPixelX,
                            double twipsPerPixelY) {
  // Works on a copy and leaves the given design unchanged. Passing an already rescaled design
  // multiplies its values a second time.
  WindowDesign out = layout;
  rescaleDesign(out, byFactor(twipsPerPixelX), byFactor(twipsPerPixelY));
  return out;
}

}  // namespace options
