/*
 * Builds the main window's control table once, from small helpers that fill the fields each kind
 * of control shares. Any field a helper or entry leaves out keeps ControlDesign's default.
 */
#include "mainwindow/ControlTable.h"

#include "mainwindow/HomePage.h"

namespace {

using K = ControlKind;

constexpr double kWindowFont = 9.0;  // Tahoma 9 pt, the font of controls without one of their own
// The text colour of the hint label only.
constexpr unsigned kHintGrey = 0x808080;

// No font or tab index is set, so picture buttons keep the defaults; toolbar buttons pass no tip
// and show none.
ControlDesign pictureButton(std::string name, double left, double top, double width, double height,
                            bool shown, bool hand, std::string toolTip = {}) {
  return {.name = std::move(name),
          .kind = K::PictureButton,
          .left = left,
          .top = top,
          .width = width,
          .height = height,
          .shown = shown,
          .hand = hand,
          .toolTip = std::move(toolTip)};
}

// Every choice list is 330 high in the window font. Designated initializers must follow
// ControlDesign's member order, so reordering these fields stops the build.
ControlDesign choiceList(std::string name, double left, double top, double width, int tabIndex,
                         std::vector<std::string> items, std::string toolTip) {
  return {.name = std::move(name),
          .kind = K::ChoiceList,
          .left = left,
          .top = top,
          .width = width,
          .height = 330,
          .fontSize = kWindowFont,
          .tabIndex = tabIndex,
          .toolTip = std::move(toolTip),
          .items = std::move(items)};
}

// Always hidden; only place, size and tab index vary.
ControlDesign hiddenList(std::string name, double left, double top, double width, double height,
                         int tabIndex) {
  return {.name = std::move(name),
          .kind = K::ListBox,
          .left = left,
          .top = top,
          .width = width,
          .height = height,
          .fontSize = kWindowFont,
          .shown = false,
          .tabIndex = tabIndex};
}

// A timer has no place; only its interval in milliseconds and being hidden are set.
ControlDesign timer(std::string name, int intervalMs) {
  return {.name = std::move(name), .kind = K::Timer, .shown = false, .intervalMs = intervalMs};
}

WindowDesign makeDesign() {
  WindowDesign w;
  w.width = 10830;
  w.height = 7260;
  w.fontSize = kWindowFont;
  auto& c = w.controls;

  // The toolbar: add a file, add a folder, the Remove menu, options, help, exit (no member 5).
  c.push_back(pictureButton("imgToolbar(0)", 350, 450, 720, 855, true, true));
  // Pushed second although its index is 6: the list follows the toolbar's left-to-right order, not
  // the indexes.
  c.push_back(pictureButton("imgToolbar(6)", 1290, 430, 1020, 900, true, true));
  c.push_back(pictureButton("imgToolbar(1)", 2590, 440, 900, 900, true, true));
  c.push_back(pictureButton("imgToolbar(2)", 3650, 430, 900, 900, true, true));
  c.push_back(pictureButton("imgToolbar(3)", 4750, 440, 900, 900, true, true));
  c.push_back(pictureButton("imgToolbar(4)", 5670, 430, 900, 900, true, true));
  // These sit against the right edge: 10535 + 195 = 10730, within the width of 10830.
  c.push_back(pictureButton("imgMin", 10240, 120, 195, 195, true, true, "Minimize Window"));
  c.push_back(pictureButton("imgExit", 10535, 120, 195, 195, true, true, "Exit"));

  // The queue, with the hint panel in front of it.
  c.push_back({.name = "LV",
               .kind = K::ListView,
               .left = 255,
               .top = 2220,
               .width = 6825,
               .height = 4110,
               .fontSize = kWindowFont,
               .tabIndex = 12,
               .acceptsDrops = true,
               .items = {"FileName", "Format"},
               .columnWidths = {5411, 1410}});
  // Created after LV, so it lies in front of the list it covers.
  c.push_back({.name = "picText",
               .kind = K::PictureArea,
               .left = 2460,
               .top = 3960,
               .width = 2445,
               .height = 315,
               .fontSize = kWindowFont,
               .tabIndex = 17,
               .acceptsDrops = true});  // passed on to the list it covers
  // Placed inside picText: 180 + 2085 = 2265 fits its 2445 width. The doubled ampersand shows one
  // ampersand instead of marking a mnemonic.
  c.push_back({.name = "lblText",
               .kind = K::Label,
               .parent = "picText",
               .left = 180,
               .top = 60,
               .width = 2085,
               .height = 210,
               .fontSize = 9,
               .bold = true,
               .centred = true,
               .textColour = kHintGrey,
               .caption = "Drag && Drop Files Here"});

  // The four choice lists, the output folder and its button.
  c.push_back(choiceList("cmbOF", 7320, 2700, 3105, 0,
                         {"MP3", "WMA", "OGG", "WAV", "FLAC", "AC3", "AAC", "AMR", "MPG"},
                         "Output Format"));
  // The text of the chosen item, not its position, goes into the encoder line, and only for MP3
  // and MPG.
  c.push_back(
      choiceList("cmbBR", 7320, 3390, 1395, 1,
                 {"32", "48", "56", "64", "80", "96", "112", "128", "192", "224", "256", "320"},
                 "Audio Bitrate"));
  // Like cmbBR, read as text, and only for MP3 and MPG.
  c.push_back(choiceList("cmbR", 9090, 3390, 1335, 2,
                         {"48000", "44100", "32000", "24000", "22050", "16000", "12050", "8000"},
                         "Audio Rate"));
  // Read by position: 0 is Mono, 1 is Stereo.
  c.push_back(choiceList("cmbChannel", 7320, 4050, 3105, 3, {"Mono", "Stereo"},
                         "MP3 Audio Channel(Stereo or Mono)"));
  // Its text is read at the start of a pass to give that pass's output folder.
  c.push_back({.name = "txtPath",
               .kind = K::TextBox,
               .left = 7350,
               .top = 4740,
               .width = 2235,
               .height = 345,
               .fontSize = kWindowFont,
               .tabIndex = 4,
               .toolTip = "Select a Folder to Output"});
  // Its right edge, 9690 + 735 = 10425, lines up with that of cmbOF, 7320 + 3105.
  c.push_back({.name = "cmdBrowse",
               .kind = K::Button,
               .left = 9690,
               .top = 4730,
               .width = 735,
               .height = 375,
               .fontSize = kWindowFont,
               .tabIndex = 21,
               .caption = "Browse"});

  c.push_back(pictureButton("imgConvert", 7530, 5380, 2805, 1365, true, true));

  // The progress bar with its status text in front, and the two links.
  c.push_back({.name = "imgPB",
               .kind = K::ProgressPicture,
               .left = 1695,
               .top = 6525,
               .width = 5415,
               .height = 195});
  // Created after imgPB, so it lies in front of it; it spans 3210 to 5565 inside the bar's 1695 to
  // 7110.
  c.push_back({.name = "lblPB",
               .kind = K::Label,
               .left = 3210,
               .top = 6525,
               .width = 2355,
               .height = 195,
               .fontSize = 7.5,
               .bold = true,
               .centred = true,
               .textColour = 0x000000,
               .caption = "0%"});
  // The tip carries kHomePage itself.
  c.push_back({.name = "lblWeb",
               .kind = K::Label,
               .left = 210,
               .top = 6915,
               .width = 2010,
               .height = 195,
               .fontSize = 8.25,
               .underline = true,
               .hand = true,
               .caption = "Quorlin home page",
               .toolTip = kHomePage});
  c.push_back({.name = "lblFeed",
               .kind = K::Label,
               .left = 9810,
               .top = 6920,
               .width = 690,
               .height = 195,
               .fontSize = 8.25,
               .underline = true,
               .hand = true,
               .caption = "Feedback"});

  // Controls that are never seen: below or right of the client area, hidden, or both.
  c.push_back(
      pictureButton("imgAdd", 6135, 8235, 1395, 330, true, false, "Add a new file to file list"));
  // Marked shown, yet out of sight: its top of 8235 lies below the window height of 7260.
  c.push_back(pictureButton("imgRemove", 7590, 8235, 1185, 330, true, false,
                            "Remove a file from file list"));
  c.push_back(pictureButton("imgStart", 4440, 8220, 1365, 315, true, false, "Start Converting"));
  // Its left of 12330 lies beyond the window width of 10830, and it is hidden besides.
  c.push_back(
      pictureButton("imgBrowse", 12330, 4650, 630, 330, false, false, "Select an Output Folder"));
  c.push_back(pictureButton("imgHelp", 9520, 11120, 225, 225, false, true, "Help & Tutorial"));
  c.push_back(pictureButton("imgMenu(0)", 270, 11470, 600, 225, false, false));
  c.push_back(pictureButton("imgMenu(1)", 900, 11470, 885, 225, false, false));
  c.push_back(pictureButton("imgMenu(2)", 1830, 11470, 765, 225, false, false));
  // Hidden and starting at 11130, right of the client area, yet it still takes drops.
  c.push_back({.name = "picDrag",
               .kind = K::PictureArea,
               .left = 11130,
               .top = 6360,
               .width = 2145,
               .height = 2190,
               .fontSize = kWindowFont,
               .shown = false,
               .tabIndex = 16,
               .acceptsDrops = true,
               .toolTip = "Drag media files onto this DropZone"});
  // Inside the client area but hidden.
  c.push_back({.name = "txtAction",
               .kind = K::TextBox,
               .left = 5490,
               .top = 240,
               .width = 1965,
               .height = 315,
               .fontSize = kWindowFont,
               .shown = false,
               .tabIndex = 20});
  // Entry 0 is the file the command-line builders read. A top of -120 puts part of it above the
  // window.
  c.push_back(hiddenList("lstFile", 11160, -120, 1695, 1110, 13));
  c.push_back(hiddenList("lstAddFolder", 7890, 510, 735, 270, 19));
  // Intervals in milliseconds: 100, 50 and 10.
  c.push_back(timer("Timer1", 100));
  c.push_back(timer("Timer2", 50));
  c.push_back(timer("Timer3", 10));

  // Controls on which nothing depends; they have no place of their own.
  c.push_back({.name = "List1", .kind = K::ListBox, .fontSize = kWindowFont, .shown = false});
  // With no place given, these keep ControlDesign's default place.
  c.push_back({.name = "Text1",
               .kind = K::TextBox,
               .fontSize = kWindowFont,
               .shown = false,
               .caption = "Text1"});
  c.push_back({.name = "Command1",
               .kind = K::Button,
               .fontSize = kWindowFont,
               .shown = false,
               .caption = "Command1"});
  c.push_back({.name = "Command2",
               .kind = K::Button,
               .fontSize = kWindowFont,
               .shown = false,
               .caption = "Command2"});
  return w;
}

}  // namespace

// A function-local static is built on the first call only, and its initialization is thread-safe
// in C++11 and later. The reference stays valid until the program ends.
const WindowDesign& designLayout() {
  static const WindowDesign layout = makeDesign();
  return layout;
}
