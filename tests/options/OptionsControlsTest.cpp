// The options window as built against its design: the window itself, every control's kind,
// place, text, font, tooltip and focus order, the pictures, and the rescaling for the screen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <optional>

#include "options/OptionsLayout.h"
#include "options/ValueCheckBox.h"
#include "options/frmOptions.h"
#include "platform/Screen.h"
#include "resources/Skin.h"
#include "widgets/PictureButton.h"

// Shows a QString readably in a failure.
static void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace {

// Twips to pixels at 15 twips to a pixel.
int px(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }

// One row of the design: the control's object name, the class name its metaObject reports, and its
// rectangle in twips, which px turns into pixels for the comparison.
struct Expected {
  const char* name;
  const char* qtClass;
  const char* text;  // caption or text; nullptr where there is none to check
  double left, top, width, height;
  // Font size in points; empty for the picture buttons, whose font is not checked.
  std::optional<double> points;
  int tabIndex;  // -1: takes no focus
  // Defaulted, so a row without a tooltip expects an empty one.
  const char* toolTip = "";
};

// Every control of the options window: its widget class, text, place in twips, font, focus order
// and tooltip.
const Expected kControls[] = {
    {"Label1", "ClickLabel", "Sound Reminder:", 510, 330, 1410, 210, 9.0, -1},
    {"cmbSR", "QComboBox", nullptr, 2070, 300, 2445, 300, 7.5, 0, "MP3 Audio Bitrate"},
    {"Label2", "ClickLabel", "Cutter Setting:", 680, 780, 1245, 210, 9.0, -1},
    {"chkMC", "options::ValueCheckBox", "Music Cutter", 2070, 810, 225, 190, 7.5, 1},
    {"Label3", "ClickLabel", "From:", 810, 1230, 465, 210, 9.0, -1},
    {"txtFromH", "QLineEdit", "0", 1410, 1185, 285, 270, 7.5, 2},
    {"Label4", "ClickLabel", "Hour", 1800, 1200, 390, 210, 9.0, -1},
    {"txtFromM", "QLineEdit", "0", 2400, 1185, 465, 270, 7.5, 3},
    {"Label5", "ClickLabel", "Min", 2940, 1200, 270, 210, 9.0, -1},
    {"txtFromS", "QLineEdit", "0", 3450, 1185, 645, 270, 7.5, 4},
    {"Label6", "ClickLabel", "Sec", 4170, 1200, 300, 210, 9.0, -1},
    {"Label7", "ClickLabel", "Duration:", 570, 1590, 750, 210, 9.0, -1},
    {"txtToH", "QLineEdit", "0", 1410, 1545, 285, 270, 7.5, 5},
    {"Label8", "ClickLabel", "Hour", 1800, 1590, 390, 210, 9.0, -1},
    {"txtToM", "QLineEdit", "0", 2400, 1545, 465, 270, 7.5, 6},
    {"Label9", "ClickLabel", "Min", 2940, 1590, 270, 210, 9.0, -1},
    {"txtToS", "QLineEdit", "0", 3450, 1545, 645, 270, 7.5, 7},
    {"Label10", "ClickLabel", "Sec", 4170, 1590, 300, 210, 9.0, -1},
    {"Command1", "QPushButton", "OK", 1980, 2010, 1065, 405, 9.0, 18},
    {"Command2", "QPushButton", "Back", 3270, 2010, 1095, 405, 9.0, 19},
    {"imgOK", "PictureButton", nullptr, 2490, 12040, 870, 270, std::nullopt, -1},
    {"imgBack", "PictureButton", nullptr, 3690, 12040, 870, 270, std::nullopt, -1},
};

// A widget of none of these kinds, such as the combo box, yields an empty string, which is why
// such a row has no text to check.
QString textOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
  return {};
}

TEST(OptionsControlsTest, EveryControlStandsWhereTheDesignPutsIt) {
  frmOptions window;
  for (const auto& e : kControls) {
    SCOPED_TRACE(e.name);
    QWidget* w = window.findChild<QWidget*>(e.name);
    ASSERT_NE(w, nullptr);
    // control() looks a control up by name and must give the very widget that findChild finds.
    EXPECT_EQ(window.control(e.name), w);
    EXPECT_STREQ(w->metaObject()->className(), e.qtClass);
    // Each rectangle is rounded from twips at 15 per pixel: cmbSR's 2070, 300, 2445, 300 becomes
    // (138, 20, 163, 20).
    EXPECT_EQ(w->geometry(), QRect(px(e.left), px(e.top), px(e.width), px(e.height)));
    if (e.text) EXPECT_EQ(textOf(w), QString(e.text));
    EXPECT_EQ(w->toolTip(), QString(e.toolTip));
    if (e.points) {
      EXPECT_EQ(w->font().family(), QString("Tahoma"));
      EXPECT_DOUBLE_EQ(w->font().pointSizeF(), *e.points);
    }
    // Only whether a control takes focus is checked here; the order is left to the Tab test.
    EXPECT_EQ(w->focusPolicy() != Qt::NoFocus, e.tabIndex >= 0);
  }
}

TEST(OptionsControlsTest, TheWindowIsAFixedDialogNamedOptions) {
  frmOptions window;
  EXPECT_EQ(window.objectName(), QString("frmOptions"));
  EXPECT_EQ(window.windowTitle(), QString("Options"));
  // The design's 4905 by 2595 twips at 15 per pixel: 327 by 173.
  EXPECT_EQ(window.size(), QSize(327, 173));
  // Equal minimum and maximum sizes pin the size.
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "not resizable";
  EXPECT_EQ(window.parentWidget(), nullptr) << "no owner window";
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(flags & Qt::FramelessWindowHint);
  EXPECT_EQ(window.font().family(), QString("Tahoma"));
  EXPECT_DOUBLE_EQ(window.font().pointSizeF(), 9.0);
  EXPECT_FALSE(window.windowIcon().isNull());
  // The icon must yield a full 32 by 32 picture, not a smaller one.
  EXPECT_EQ(window.windowIcon().pixmap(32, 32).size(), QSize(32, 32));
}

TEST(OptionsControlsTest, TheReminderListOffersOnAndOffWithNothingChosen) {
  frmOptions window;
  ASSERT_EQ(window.cmbSR->count(), 2);
  EXPECT_EQ(window.cmbSR->itemText(0), QString("ON"));
  EXPECT_EQ(window.cmbSR->itemText(1), QString("OFF"));
  EXPECT_FALSE(window.cmbSR->isEditable()) << "a list without typing";
  // No entry is chosen until loading picks one.
  EXPECT_EQ(window.cmbSR->currentIndex(), -1);
  EXPECT_EQ(window.chkMC->value(), 0);
}

// The expected cycle is built from the table's tabIndex values, sorted, so the table's row order
// does not matter.
TEST(OptionsControlsTest, TabGoesThroughTheControlsInTheDesignOrder) {
  frmOptions window;
  std::vector<const Expected*> focusable;
  for (const auto& e : kControls)
    if (e.tabIndex >= 0) focusable.push_back(&e);
  std::sort(focusable.begin(), focusable.end(),
            [](const Expected* a, const Expected* b) { return a->tabIndex < b->tabIndex; });
  // The next control that Tab reaches, passing over those that take no focus.
  auto nextByTab = [](QWidget* w) {
    // The do-while steps at least once, so a control never counts as its own successor.
    do w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
  };
  for (size_t i = 0; i < focusable.size(); ++i) {
    QWidget* w = window.findChild<QWidget*>(focusable[i]->name);
    ASSERT_NE(w, nullptr);
    // The modulo closes the ring: after the last control, Command2 at tabIndex 19, Tab must come
    // back to cmbSR at 0.
    const char* next = focusable[(i + 1) % focusable.size()]->name;
    EXPECT_EQ(nextByTab(w)->objectName(), QString(next)) << focusable[i]->name;
  }
}

// Neither button is a default, which matches Enter doing nothing in the window's key test.
TEST(OptionsControlsTest, PushButtonsAreNeitherDefaultNorAutoDefault) {
  frmOptions window;
  for (QPushButton* b : {window.Command1, window.Command2}) {
    EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
    EXPECT_FALSE(b->autoDefault()) << b->objectName().toStdString();
  }
}

TEST(OptionsControlsTest, ThePictureButtonsLieBelowTheClientAreaWithAHand) {
  frmOptions window;
  // Form_Load takes the screen's twips per pixel in each direction; 15 keeps the design size.
  window.Form_Load({15, 15});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (PictureButton* b : {window.imgOK, window.imgBack}) {
    SCOPED_TRACE(b->objectName().toStdString());
    // imgOK's top of 12040 twips is about 803 pixels, far below the 173-pixel window, so no part
    // of it is ever drawn.
    EXPECT_TRUE(b->visibleRegion().isEmpty()) << "never seen";
    // BitmapCursor: the hand is a cursor made from a picture, not one of Qt's standard shapes.
    EXPECT_EQ(b->cursor().shape(), Qt::BitmapCursor);
    EXPECT_FALSE(b->hasPicture());
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
  }
  // Everything else lies inside the client area.
  for (const auto& e : kControls) {
    if (QString(e.qtClass) == "PictureButton") continue;
    // QRect::contains with a rectangle requires the whole control inside the window's rect, not
    // just one corner.
    EXPECT_TRUE(window.rect().contains(window.control(e.name)->geometry())) << e.name;
  }
  window.hide();
}

TEST(OptionsControlsTest, HoldersCarryTheirPictures) {
  frmOptions window;
  EXPECT_EQ(window.imgOKLight.size(), QSize(58, 18));
  EXPECT_EQ(window.imgBackLight.size(), QSize(58, 18));
  // The two lit pictures must differ, so each button has its own.
  EXPECT_NE(window.imgOKLight.toImage(), window.imgBackLight.toImage());
  for (const QPixmap* p : {&window.imgButtonLight, &window.imgButton, &window.imgExitLight}) {
    EXPECT_FALSE(p->isNull());
  }
}

// The px helper and the pixel sizes expected in this file assume 15 twips per pixel; this test
// fails on its own when the platform breaks that.
TEST(OptionsControlsTest, ScreenReadsFifteenTwipsToThePixelHere) {
  // The test platform has 96 logical dots per inch.
  EXPECT_FLOAT_EQ(platform::twipsPerPixelX(), 15.0f);
  EXPECT_FLOAT_EQ(platform::twipsPerPixelY(), 15.0f);
}

// With 12 twips per pixel across and 20 down, horizontal figures and font sizes scale by 12 / 15 =
// 0.8 and vertical ones by 20 / 15, so a 15-twip-high control becomes 20 twips high.
TEST(OptionsControlsTest, RescalingMultipliesEachDirectionByItsOwnFigure) {
  const WindowDesign design = options::designLayout();
  const WindowDesign at = options::rescaledLayout(design, 12, 20);
  EXPECT_DOUBLE_EQ(at.width, 4905 * 12 / 15.0);
  EXPECT_DOUBLE_EQ(at.height, 2595 * 20 / 15.0);
  ASSERT_EQ(at.controls.size(), design.controls.size());
  for (size_t i = 0; i < design.controls.size(); ++i) {
    const auto& d = design.controls[i];
    const auto& r = at.controls[i];
    SCOPED_TRACE(d.name);
    ASSERT_TRUE(d.left && d.top && d.width && d.height) << "every control has a place";
    EXPECT_DOUBLE_EQ(*r.left, *d.left * 0.8);
    EXPECT_DOUBLE_EQ(*r.width, *d.width * 0.8);
    EXPECT_DOUBLE_EQ(*r.top, *d.top * 20 / 15.0);
    EXPECT_DOUBLE_EQ(*r.height, *d.height * 20 / 15.0);
    EXPECT_EQ(r.fontSize.has_value(), d.fontSize.has_value()) << "a picture has no font";
    if (d.fontSize) EXPECT_DOUBLE_EQ(*r.fontSize, *d.fontSize * 0.8);
  }
  // At 15 twips per pixel nothing changes.
  const WindowDesign same = options::rescaledLayout(design, 15, 15);
  for (size_t i = 0; i < design.controls.size(); ++i) {
    EXPECT_EQ(same.controls[i].left, design.controls[i].left);
    EXPECT_EQ(same.controls[i].fontSize, design.controls[i].fontSize);
  }
}

TEST(OptionsControlsTest, LoadingOnAFinerScreenKeepsThePixelsAndShrinksThePoints) {
  // At 120 dots per inch (12 twips per pixel) the window keeps its size in pixels, and the fonts
  // get smaller in points so that they stay as many pixels high.
  frmOptions window;
  window.Form_Load({12, 12});
  // The pixel size holds because the twips shrink by the same 0.8 as the pixel's size in twips:
  // 4905 × 0.8 = 3924 twips at 12 per pixel is again 327 pixels.
  EXPECT_EQ(window.size(), QSize(327, 173));
  for (const auto& e : kControls) {
    SCOPED_TRACE(e.name);
    QWidget* w = window.control(e.name);
    EXPECT_EQ(w->geometry(), QRect(px(e.left), px(e.top), px(e.width), px(e.height)));
    // A 9-point caption becomes 7.2 points; EXPECT_NEAR allows for the rounding in 9 × 0.8.
    if (e.points) EXPECT_NEAR(w->font().pointSizeF(), *e.points * 0.8, 1e-9);
  }
  EXPECT_DOUBLE_EQ(window.layout().width, 4905 * 0.8);
}

}  // namespace

namespace {

// The main window's feedback link turns bold under the pointer and is fitted for it; here no
// caption ever turns bold, so none needs that.
TEST(OptionsControlsTest, NoCaptionTurnsBoldUnderThePointer) {
  frmOptions window;
  window.Form_Load();
  window.show();
  // Starts the pointer at (5, 5), left of every control (the leftmost, Label1, begins at 510
  // twips, 34 pixels), so each later move enters a label from outside.
  QTest::mouseMove(window.windowHandle(), QPoint(5, 5));
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;  // the picture buttons
    QTest::mouseMove(window.windowHandle(), label->geometry().center());
    // Every label is checked after each hover, not just the one under the pointer, so a look left
    // on an earlier label fails too.
    for (QLabel* each : window.findChildren<QLabel*>())
      EXPECT_FALSE(each->font().bold()) << each->objectName().toStdString();
  }
}

}  // namespace
