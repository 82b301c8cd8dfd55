// The window chrome: the hover looks of the picture buttons and the feedback link, the colour
// key, dragging the window by its skin, and minimising.
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "ChromeWindow.h"
#include "mainwindow/PictureArea.h"
#include "mainwindow/ReportListView.h"
#include "platform/MessageLoop.h"
#include "resources/Skin.h"
#include "widgets/ClickLabel.h"
#include "widgets/PictureButton.h"

namespace {

// Every picture button, with the holder whose picture it shows when lit. The three buttons
// without a hover look of their own get some picture to lose.
const std::map<std::string, std::string>& everyLook() {
  // Built once on first use and iterated in key order, so every loop over it visits the buttons
  // alphabetically by name. Keys are the names `control` resolves; values are names that `holder`
  // turns into a pixmap.
  static const std::map<std::string, std::string> looks = {
      {"imgToolbar(0)", "imgButtonData(0)"},
      {"imgToolbar(1)", "imgButtonData(1)"},
      {"imgToolbar(2)", "imgButtonData(2)"},
      {"imgToolbar(3)", "imgButtonData(3)"},
      {"imgToolbar(4)", "imgButtonData(4)"},
      {"imgToolbar(6)", "imgButtonData(6)"},
      {"imgMenu(0)", "imgMenuData(0)"},
      {"imgMenu(1)", "imgMenuData(1)"},
      {"imgMenu(2)", "imgMenuData(2)"},
      {"imgConvert", "imgConvertData"},
      {"imgMin", "imgMinLight"},
      {"imgExit", "imgExitLight"},
      {"imgBrowse", "imgBrowseLight"},
      {"imgHelp", "imgHelpLight"},
      {"imgAdd", "imgButton"},
      {"imgRemove", "imgButton"},
      {"imgStart", "imgButton"},
  };
  return looks;
}

// Turns a holder name from `everyLook` (or "imgBrowseDark") into the window's own pixmap. For
// indexed names, the number after '(' is parsed, so "imgMenuData(2)" gives the substring "2)",
// which `stoi` reads as 2, and `at` then picks that map entry. Any other unknown name, "?"
// included, gets an empty pixmap.
const QPixmap& holder(const frmMain& w, const std::string& name) {
  // Function-local static, so the reference returned for an unknown name stays valid after the
  // call returns.
  static const QPixmap none;
  const auto index = [&] { return std::stoi(name.substr(name.find('(') + 1)); };
  if (name.rfind("imgButtonData(", 0) == 0) return w.imgButtonData.at(index());
  if (name.rfind("imgMenuData(", 0) == 0) return w.imgMenuData.at(index());
  // Built on each call. It holds pointers into `w`, so the references it hands out stay valid as
  // long as the window does.
  const std::map<std::string, const QPixmap*> single = {{"imgConvertData", &w.imgConvertData},
                                                        {"imgBrowseLight", &w.imgBrowseLight},
                                                        {"imgBrowseDark", &w.imgBrowseDark},
                                                        {"imgMinLight", &w.imgMinLight},
                                                        {"imgExitLight", &w.imgExitLight},
                                                        {"imgHelpLight", &w.imgHelpLight},
                                                        {"imgButton", &w.imgButton}};
  auto it = single.find(name);
  return it == single.end() ? none : *it->second;
}

// Which buttons show a picture, and the holder each picture is from ("?" for none of them).
std::map<std::string, std::string> shownLooks(const frmMain& w) {
  // Pixels are compared rather than pixmap identity, so a button showing a copy of a holder's
  // picture is still traced back to that holder.
  std::map<std::string, std::string> shown;
  for (const auto& [name, look] : everyLook()) {
    // A name that is missing, or that is not a PictureButton, casts to null and is left out of the
    // result, as is a button with no picture.
    auto* b = qobject_cast<PictureButton*>(w.control(name));
    if (!b || !b->hasPicture()) continue;
    const QImage picture = b->picture().toImage();
    std::string from = "?";
    for (const auto& [other, candidate] : everyLook())
      if (holder(w, candidate).toImage() == picture) from = candidate;
    // Checked after the loop because "imgBrowseDark" is a holder of no entry in `everyLook`; a
    // match here overrides any earlier one.
    if (holder(w, "imgBrowseDark").toImage() == picture) from = "imgBrowseDark";
    shown[name] = from;
  }
  return shown;
}

void lightEveryButton(frmMain& w) {
  // The result of the cast is not checked. Every name in `everyLook` must be a PictureButton of
  // the window.
  for (const auto& [name, look] : everyLook())
    qobject_cast<PictureButton*>(w.control(name))->setPicture(holder(w, look));
}

// Move carries no button; Down is a left-button press only, with no release, so a press never
// completes a click.
enum class Pointer { Move, Down };

// The pointer acting on a control as the window system reports it to the control.
void send(QWidget* control, Pointer event) {
  // A point just inside the control's top-left corner, given in the control's coordinates and also
  // mapped to global ones. The event goes straight to the control, with no hit testing, so it
  // works on a window that `start()` left unshown.
  const QPointF at(2, 2);
  const QPointF global = control->mapToGlobal(at);
  if (event == Pointer::Move) {
    QMouseEvent move(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
  } else {
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(control, &press);
  }
}

// The pointer moving over the window's own surface, without a button.
void moveOverSkin(frmMain& w, QPoint at) {
  // Delivered to the window itself with `at` in window coordinates. Used with `bareSkin()`, this
  // makes the window's own handler see the pointer over no control.
  QMouseEvent move(QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&w, &move);
}

// One row of the hover table. `what` names the case. `cleared` lists the buttons whose looks the
// event must remove. `shown` gives the buttons and holders expected after the event, and overrides
// whatever `lit` and `cleared` left.
struct HoverCase {
  std::string what;
  std::string control;
  Pointer event;
  bool lit;  // every button shows its look before
  std::vector<const char*> cleared;
  std::map<std::string, std::string> shown;
};

// gtest calls this to describe a failing parameter, so the case's name is printed instead of the
// struct's raw bytes.
void PrintTo(const HoverCase& c, std::ostream* os) { *os << c.what; }

// Index 5 is not in the list because the window has no toolbar button with that index.
const std::vector<const char*> kToolbar = {"imgToolbar(0)", "imgToolbar(1)", "imgToolbar(2)",
                                           "imgToolbar(3)", "imgToolbar(4)", "imgToolbar(6)"};
const std::vector<const char*> kMenus = {"imgMenu(0)", "imgMenu(1)", "imgMenu(2)"};

class HoverLooks : public ChromeWindowTest, public testing::WithParamInterface<HoverCase> {};

// For a lit case, the expected map starts as `everyLook()`, loses `cleared` and then gains
// `shown`. For example, "a toolbar button hovered clears the others" drops all six toolbar entries
// and adds back imgToolbar(2)→imgButtonData(2), while menus and the other buttons keep their
// looks. Whatever the starting state, moving over the bare skin must clear every look.
TEST_P(HoverLooks, ShowTheHoldersPictureAndClearOnTheBareSkin) {
  const HoverCase& c = GetParam();
  // The window is only started, not shown. `send` bypasses the window system, so this works.
  frmMain& w = start();
  if (c.lit) lightEveryButton(w);
  std::map<std::string, std::string> expected;
  if (c.lit) expected = everyLook();
  for (const char* name : c.cleared) expected.erase(name);
  for (const auto& [name, look] : c.shown) expected[name] = look;

  send(w.control(c.control), c.event);
  EXPECT_EQ(shownLooks(w), expected);
  // The size check runs only when the case expects the target itself to show a picture; for
  // pressed or unchanged cases there is nothing to measure.
  if (auto it = c.shown.find(c.control); it != c.shown.end())
    EXPECT_EQ(w.control(c.control)->size(), holder(w, it->second).size())
        << "the button takes its picture's size";

  moveOverSkin(w, bareSkin());
  EXPECT_EQ(shownLooks(w), (std::map<std::string, std::string>{}));
}

// Builds 28 cases. Hover cases start dark, so they prove that a look appears. Press cases start
// lit, so they prove which looks are lost or kept.
std::vector<HoverCase> hoverCases() {
  std::vector<HoverCase> cases;
  for (int i : {0, 1, 2, 3, 4, 6}) {
    const std::string button = "imgToolbar(" + std::to_string(i) + ")";
    cases.push_back({"toolbar " + std::to_string(i) + " hovered",
                     button,
                     Pointer::Move,
                     false,
                     {},
                     {{button, "imgButtonData(" + std::to_string(i) + ")"}}});
  }
  cases.push_back({"a toolbar button hovered clears the others",
                   "imgToolbar(2)",
                   Pointer::Move,
                   true,
                   kToolbar,
                   {{"imgToolbar(2)", "imgButtonData(2)"}}});
  // Pressing clears every toolbar look, including the pressed one, and leaves the looks of buttons
  // outside the toolbar alone.
  cases.push_back({"a toolbar button pressed clears them all",
                   "imgToolbar(6)",
                   Pointer::Down,
                   true,
                   kToolbar,
                   {}});
  cases.push_back({"convert hovered",
                   "imgConvert",
                   Pointer::Move,
                   false,
                   {},
                   {{"imgConvert", "imgConvertData"}}});
  // Only the pressed Convert button loses its look.
  cases.push_back({"convert pressed", "imgConvert", Pointer::Down, true, {"imgConvert"}, {}});
  cases.push_back(
      {"minimise hovered", "imgMin", Pointer::Move, false, {}, {{"imgMin", "imgMinLight"}}});
  // With only a press and no release, no click follows, and the window stays up for the rest of
  // the case.
  cases.push_back({"minimise pressed keeps its look", "imgMin", Pointer::Down, true, {}, {}});
  cases.push_back(
      {"exit hovered", "imgExit", Pointer::Move, false, {}, {{"imgExit", "imgExitLight"}}});
  cases.push_back({"exit pressed keeps its look", "imgExit", Pointer::Down, true, {}, {}});
  for (int i : {0, 1, 2}) {
    cases.push_back({"menu " + std::to_string(i) + " hovered",
                     kMenus[i],
                     Pointer::Move,
                     false,
                     {},
                     {{kMenus[i], "imgMenuData(" + std::to_string(i) + ")"}}});
  }
  cases.push_back({"a menu button hovered clears the others",
                   "imgMenu(1)",
                   Pointer::Move,
                   true,
                   kMenus,
                   {{"imgMenu(1)", "imgMenuData(1)"}}});
  cases.push_back(
      {"a menu button pressed keeps the looks", "imgMenu(0)", Pointer::Down, true, {}, {}});
  cases.push_back(
      {"browse hovered", "imgBrowse", Pointer::Move, false, {}, {{"imgBrowse", "imgBrowseLight"}}});
  // The press swaps the light look for the dark one instead of clearing it; `shownLooks` reports
  // it through its separate "imgBrowseDark" check.
  cases.push_back({"browse pressed shows the dark look",
                   "imgBrowse",
                   Pointer::Down,
                   true,
                   {},
                   {{"imgBrowse", "imgBrowseDark"}}});
  cases.push_back(
      {"help hovered", "imgHelp", Pointer::Move, false, {}, {{"imgHelp", "imgHelpLight"}}});
  // These three have no hover look of their own: a press clears the one `lightEveryButton` gave
  // them, and hovering leaves it in place.
  for (const char* name : {"imgAdd", "imgRemove", "imgStart"}) {
    cases.push_back({std::string(name) + " pressed", name, Pointer::Down, true, {name}, {}});
    cases.push_back(
        {std::string(name) + " hovered changes nothing", name, Pointer::Move, true, {}, {}});
  }
  return cases;
}

// gtest test names may hold only letters, digits and underscores, so everything else becomes '_':
// "toolbar 0 hovered" becomes "toolbar_0_hovered". The cast to unsigned char keeps `isalnum`
// defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Table, HoverLooks, testing::ValuesIn(hoverCases()),
                         [](const testing::TestParamInfo<HoverCase>& info) {
                           std::string name;
                           for (char ch : info.param.what)
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

// The pointer as a person moves it, through the shown window.
using PointerOverWindow = ChromeWindowTest;

// Unlike the table, these moves go through the shown window, so Qt hit-tests each point and
// produces enter and leave events. A look survives the pointer passing over any control, and only
// the bare skin clears it.
TEST_F(PointerOverWindow, FromOneToolbarButtonToTheNextOntoTheListAndOntoTheSkin) {
  frmMain& w = show();
  QWindow* handle = w.windowHandle();
  // Precondition for every later step: if a child covered this point, the "skin" moves would land
  // on that control.
  ASSERT_EQ(w.childAt(bareSkin()), nullptr) << "the bare skin";

  QTest::mouseMove(handle, middleOf("imgToolbar(0)"));
  EXPECT_EQ(shownLooks(w),
            (std::map<std::string, std::string>{{"imgToolbar(0)", "imgButtonData(0)"}}));
  QTest::mouseMove(handle, middleOf("imgToolbar(6)"));
  EXPECT_EQ(shownLooks(w),
            (std::map<std::string, std::string>{{"imgToolbar(6)", "imgButtonData(6)"}}))
      << "never two toolbar buttons lit";
  QTest::mouseMove(handle, middleOf("LV"));
  EXPECT_TRUE(button("imgToolbar(6)")->hasPicture()) << "a control of its own does not reset";
  QTest::mouseMove(handle, middleOf("cmbOF"));
  QTest::mouseMove(handle, middleOf("txtPath"));
  QTest::mouseMove(handle, middleOf("cmdBrowse"));
  EXPECT_TRUE(button("imgToolbar(6)")->hasPicture());
  QTest::mouseMove(handle, bareSkin());
  EXPECT_FALSE(button("imgToolbar(6)")->hasPicture());

  QTest::mouseMove(handle, middleOf("imgConvert"));
  EXPECT_TRUE(button("imgConvert")->hasPicture());
  QTest::mouseMove(handle, bareSkin());
  EXPECT_FALSE(button("imgConvert")->hasPicture());
}

// A press on a lit toolbar button must leave no look on any button.
TEST_F(PointerOverWindow, PressingAToolbarButtonShowsTheBareSkin) {
  frmMain& w = show();
  QWindow* handle = w.windowHandle();
  const QPoint help = middleOf("imgToolbar(3)");
  QTest::mouseMove(handle, help);
  ASSERT_TRUE(button("imgToolbar(3)")->hasPicture());
  QTest::mousePress(handle, Qt::LeftButton, {}, help);
  EXPECT_EQ(shownLooks(w), (std::map<std::string, std::string>{}));
  // Let go off the button, so that no click follows.
  QTest::mouseRelease(handle, Qt::LeftButton, {}, bareSkin());
}

// The link turns bold on hover, and it stays bold over another control such as lblWeb. Only the
// bare skin turns it back. Underline and point size never change.
TEST_F(PointerOverWindow, TheFeedbackLinkTurnsBoldAndBackButStaysUnderlined) {
  frmMain& w = show();
  QWindow* handle = w.windowHandle();
  ASSERT_FALSE(w.lblFeed->font().bold());
  ASSERT_TRUE(w.lblFeed->font().underline());
  QTest::mouseMove(handle, middleOf("lblFeed"));
  EXPECT_TRUE(w.lblFeed->font().bold());
  EXPECT_TRUE(w.lblFeed->font().underline());
  QTest::mouseMove(handle, middleOf("lblWeb"));
  EXPECT_TRUE(w.lblFeed->font().bold()) << "another label is no bare skin";
  QTest::mouseMove(handle, bareSkin());
  EXPECT_FALSE(w.lblFeed->font().bold());
  EXPECT_TRUE(w.lblFeed->font().underline());
  EXPECT_DOUBLE_EQ(w.lblFeed->font().pointSizeF(), 8.25);
}

// Whether the label shows the whole of its caption in its present font.
testing::AssertionResult fitsItsLabel(const ClickLabel* label) {
  // The caption's width in the label's current font, compared with the contents rectangle (frame
  // and margins excluded). A width equal to the room still counts as fitting.
  const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
  const int room = label->contentsRect().width();
  if (needed <= room) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << label->objectName().toStdString() << " \"" << label->text().toStdString() << "\" needs "
         << needed << " pixels, has " << room;
}

// Bold text is wider, so each caption is checked in the font it is actually shown in.
TEST_F(PointerOverWindow, EveryBoldCaptionFitsItsLabel) {
  frmMain& w = show();
  // The feedback link turns bold under the pointer.
  QTest::mouseMove(w.windowHandle(), middleOf("lblFeed"));
  ASSERT_TRUE(w.lblFeed->font().bold());
  EXPECT_TRUE(fitsItsLabel(w.lblFeed));
  // 46 is the design's 690 twips at 15 twips a pixel.
  EXPECT_EQ(w.lblFeed->width(), 46) << "the design's size";
  // The hint and the status text are bold throughout, with every caption they show.
  const std::vector<std::pair<ClickLabel*, std::vector<const char*>>> bold = {
      {w.lblText, {"Drag && Drop Files Here", "Searching Files..."}},
      {w.lblPB, {"0%", "33.3%", "100%", "Preparing Files...", "Done."}},
  };
  for (const auto& [label, captions] : bold) {
    ASSERT_TRUE(label->font().bold()) << label->objectName().toStdString();
    for (const char* caption : captions) {
      // Each caption is set in turn and checked before the next replaces it, so the widest one is
      // found whichever comes last.
      label->setCaption(caption);
      EXPECT_TRUE(fitsItsLabel(label));
    }
  }
  // Off the link, the regular caption fits as well.
  QTest::mouseMove(w.windowHandle(), bareSkin());
  ASSERT_FALSE(w.lblFeed->font().bold());
  EXPECT_TRUE(fitsItsLabel(w.lblFeed));
}

// Disabled before any hover. The pointer then crosses all three controls, and none of them may
// react.
TEST_F(PointerOverWindow, DisabledControlsShowNoLook) {
  frmMain& w = show();
  QWindow* handle = w.windowHandle();
  w.lblFeed->setEnabled(false);
  w.imgToolbar.at(2)->setEnabled(false);
  w.imgConvert->setEnabled(false);
  for (const char* control : {"lblFeed", "imgToolbar(2)", "imgConvert"})
    QTest::mouseMove(handle, middleOf(control));
  EXPECT_FALSE(w.lblFeed->font().bold());
  EXPECT_EQ(shownLooks(w), (std::map<std::string, std::string>{}));
}

// The first two moves carry no button, so the window must stay where it was.
TEST_F(PointerOverWindow, TheLeftButtonHeldOnTheSkinDragsTheWindowUntilReleased) {
  frmMain& w = show();
  QWindow* handle = w.windowHandle();
  const QPoint start = w.pos();

  QTest::mouseMove(handle, bareSkin());
  QTest::mouseMove(handle, bareSkin() + QPoint(40, 20));
  EXPECT_EQ(w.pos(), start) << "no button, no drag";

  QTest::mousePress(handle, Qt::LeftButton, {}, bareSkin());
  QTest::mouseMove(handle, bareSkin() + QPoint(50, 30));
  // Polled, because the window system may apply the move after this call returns. The window must
  // move by exactly the pointer's (50, 30) offset.
  EXPECT_TRUE(waitUntil([&] { return w.pos() == start + QPoint(50, 30); }))
      << "the window follows the pointer: " << w.pos().x() << "," << w.pos().y();
  QTest::mouseRelease(handle, Qt::LeftButton, {}, bareSkin());

  const QPoint dropped = w.pos();
  QTest::mouseMove(handle, bareSkin() + QPoint(-30, 10));
  // Gives any late move time to land, so that a window still following the pointer would show up
  // in the check below.
  QTest::qWait(20);
  EXPECT_EQ(w.pos(), dropped) << "released, the window stays";
}

// A press-and-drag that starts on the list belongs to the list; the window must not move.
TEST_F(PointerOverWindow, PressingOnAControlDoesNotDrag) {
  frmMain& w = show();
  QWindow* handle = w.windowHandle();
  const QPoint start = w.pos();
  const QPoint list = middleOf("LV");
  QTest::mousePress(handle, Qt::LeftButton, {}, list);
  QTest::mouseMove(handle, list + QPoint(30, 30));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, list + QPoint(30, 30));
  QTest::qWait(20);
  EXPECT_EQ(w.pos(), start);
}

// Minimising must clear the hover look, and restoring the window must not bring it back.
TEST_F(PointerOverWindow, MinimiseShowsTheBareSkinOnceRestored) {
  frmMain& w = show();
  QWindow* handle = w.windowHandle();
  const QPoint min = middleOf("imgMin");
  QTest::mouseMove(handle, min);
  ASSERT_TRUE(button("imgMin")->hasPicture());
  QTest::mouseClick(handle, Qt::LeftButton, {}, min);
  EXPECT_TRUE(w.isMinimized());
  EXPECT_FALSE(button("imgMin")->hasPicture());
  w.showNormal();
  EXPECT_FALSE(w.isMinimized());
  EXPECT_FALSE(button("imgMin")->hasPicture()) << "until hovered again";
}

// Counts the times pending messages are let through.
class CountingMessageLoop : public platform::MessageLoop {
 public:
  // Installs itself on construction and removes itself on destruction, so the replacement lasts
  // exactly as long as this object is in scope.
  CountingMessageLoop() { platform::setMessageLoop(this); }
  ~CountingMessageLoop() override { platform::setMessageLoop(nullptr); }
  // Only counts the calls; no message is actually handled.
  void processPending() override { ++processed; }
  // Returns 1 at once, so no wait ever blocks.
  int waitForDescriptorOrMessages(int) override { return 1; }
  int processed = 0;
};

// The window is only started, and every button is lit first, so any look change would show. A
// right-button press sent straight to the drop area must let pending messages through exactly
// once. A following move must not do so again, and no look may change.
TEST_F(PointerOverWindow, PressingTheDropAreaLetsPendingMessagesThroughAndNothingElse) {
  frmMain& w = start();
  lightEveryButton(w);
  CountingMessageLoop loop;
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), w.picDrag->mapToGlobal(QPointF(3, 3)),
                    Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(w.picDrag, &press);
  EXPECT_EQ(loop.processed, 1);
  send(w.picDrag, Pointer::Move);
  EXPECT_EQ(loop.processed, 1);
  EXPECT_EQ(shownLooks(w), everyLook()) << "no look changed";
}

// The colour key, applied once, shortly after start-up.
using ColourKey = ChromeWindowTest;

TEST_F(ColourKey, Timer3FiresOnceAndTheMaskHidesExactlyTheKeyColoursPixels) {
  frmMain& w = show();
  int fired = 0;
  // Connected only after `show()`. If Timer3 has already fired by then, this counter stays 0,
  // which is why the expected count below depends on `notYetFired`.
  QObject::connect(w.Timer3, &QTimer::timeout, [&] { ++fired; });
  // On a loaded machine the 10 ms may already have passed while the window was being shown.
  const bool notYetFired = w.Timer3->isActive();
  if (notYetFired) EXPECT_TRUE(w.mask().isEmpty()) << "the margin shows until Timer3 fires";
  ASSERT_TRUE(waitUntil([&] { return !w.Timer3->isActive(); }));
  // After the timer stops, an extra 50 ms gives a second firing the chance to be counted.
  QTest::qWait(50);
  EXPECT_EQ(fired, notYetFired ? 1 : 0) << "Timer3 fires once";
  EXPECT_EQ(w.ColourKey, 16711935) << "RGB(255, 0, 255)";

  // Shown: every pixel of the window but the skin's key-coloured ones.
  const QImage& skin = skin::background();
  // Builds the expected mask row by row as one-pixel-high runs. From each non-key pixel, `end`
  // advances while the next pixel is also non-key; the run is added, and `x` jumps to its end. For
  // a row whose pixels 0 to 2 have the key colour and whose pixels 3 to 9 do not (with 10 keyed or
  // the edge), the run is QRect(3, y, 7, 1). Pixels beyond the skin's size count as non-key, so
  // they are shown.
  QRegion expected;
  for (int y = 0; y < w.height(); ++y)
    for (int x = 0; x < w.width(); ++x) {
      const bool key = x < skin.width() && y < skin.height() && skin::isKeyPixel(x, y);
      if (!key) {
        int end = x;
        while (end + 1 < w.width() &&
               !(end + 1 < skin.width() && y < skin.height() && skin::isKeyPixel(end + 1, y)))
          ++end;
        expected += QRect(x, y, end - x + 1, 1);
        x = end;
      }
    }
  // An empty symmetric difference means the mask and the expected region are equal, pixel for
  // pixel.
  EXPECT_TRUE(w.mask().xored(expected).isEmpty());
  // These points must be cut out, which requires the skin to have the key colour there.
  for (QPoint corner : {QPoint(0, 0), QPoint(3, 2), QPoint(2, 3), QPoint(w.width() - 1, 0),
                        QPoint(0, w.height() - 1), QPoint(w.width() - 1, w.height() - 1)})
    EXPECT_FALSE(w.mask().contains(corner)) << corner.x() << "," << corner.y();
  EXPECT_TRUE(w.mask().contains(bareSkin()));
  EXPECT_TRUE(w.mask().contains(middleOf("LV")));
}

TEST_F(ColourKey, TheKeyColoursPixelsAreSeeThroughAndTheRestOpaque) {
  frmMain& w = show();
  ASSERT_TRUE(waitUntil([&] { return !w.Timer3->isActive(); }));
  // What the window gives the window system to draw, alpha included: a compositor shows it as it
  // is, whatever the mask says.
  const QImage shot = w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(shot.size(), QSize(722, 484));
  const struct {
    const char* where;
    QPoint at;
    bool seeThrough;
  } points[] = {
      {"top band", {360, 0}, true},
      {"top band, second row", {360, 1}, true},
      {"left band", {0, 240}, true},
      {"left band, second column", {1, 240}, true},
      {"top-left step, first row", {3, 2}, true},
      {"top-left step, second row", {2, 3}, true},
      {"top-right step, first row", {720, 2}, true},
      {"top-right step, second row", {721, 3}, true},
      {"bottom-left step, first row", {3, 483}, true},
      {"bottom-left step, second row", {2, 482}, true},
      {"bottom-right step, first row", {720, 483}, true},
      {"bottom-right step, second row", {721, 482}, true},
      {"top-left corner of the panel", {4, 2}, false},
      {"just inside the top-left step", {3, 3}, false},
      {"top-right corner of the panel", {719, 2}, false},
      {"bottom-right corner of the panel", {719, 483}, false},
      {"right edge", {721, 240}, false},
      {"bottom edge", {360, 483}, false},
      {"the bare skin", bareSkin(), false},
      {"the list", middleOf("LV"), false},
      {"the Convert button", middleOf("imgConvert"), false},
  };
  for (const auto& p : points) {
    // Only fully transparent or fully opaque counts; a partly transparent pixel fails either way.
    const int alpha = qAlpha(shot.pixel(p.at));
    if (p.seeThrough)
      EXPECT_EQ(alpha, 0) << p.where;
    else
      EXPECT_EQ(alpha, 255) << p.where;
  }
  // And every pixel: see-through exactly where the skin has the key colour.
  int wrong = 0;
  // Counts mismatches instead of failing at each pixel, so a wrong area costs one failure line
  // instead of thousands.
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      wrong += qAlpha(shot.pixel(x, y)) != (skin::isKeyPixel(x, y) ? 0 : 255);
  EXPECT_EQ(wrong, 0);
}

}  // namespace
