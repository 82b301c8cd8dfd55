// The main window as built against its design: every control's kind, place, visibility, texts,
// fonts, items and the focus order.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <cmath>
#include <optional>

#include "engine/ProgressHandlers.h"
#include "mainwindow/PictureArea.h"
#include "mainwindow/ReportListView.h"
#include "mainwindow/frmMain.h"
#include "widgets/PictureButton.h"

namespace {

// Twips to pixels at 15 twips to a pixel.
int px(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }

// Yes: some part can be seen. OutsideClientArea: not hidden, but placed where nothing of it shows.
// Hidden: explicitly hidden.
enum class Seen { Yes, OutsideClientArea, Hidden };

// A null `text` or `toolTip` skips that check, while "" demands an empty one. An empty `points`
// skips all font checks, and `bold` and `underline` are checked only together with it.
struct Expected {
  const char* name;
  const char* qtClass;  // the widget class that must stand for it
  double left, top, width, height;
  Seen seen;
  const char* text = nullptr;  // what the control shows, when it shows a text
  const char* toolTip = "";
  bool hand = false;
  std::optional<double> points = std::nullopt;
  bool bold = false;
  bool underline = false;
};

// Every control of the main window: its widget class, place in twips, whether it is seen at
// start, text, tooltip, cursor and font.
const Expected kControls[] = {
    {"imgToolbar(0)", "PictureButton", 350, 450, 720, 855, Seen::Yes, "", "", true},
    {"imgToolbar(6)", "PictureButton", 1290, 430, 1020, 900, Seen::Yes, "", "", true},
    {"imgToolbar(1)", "PictureButton", 2590, 440, 900, 900, Seen::Yes, "", "", true},
    {"imgToolbar(2)", "PictureButton", 3650, 430, 900, 900, Seen::Yes, "", "", true},
    {"imgToolbar(3)", "PictureButton", 4750, 440, 900, 900, Seen::Yes, "", "", true},
    {"imgToolbar(4)", "PictureButton", 5670, 430, 900, 900, Seen::Yes, "", "", true},
    {"imgMin", "PictureButton", 10240, 120, 195, 195, Seen::Yes, "", "Minimize Window", true},
    {"imgExit", "PictureButton", 10535, 120, 195, 195, Seen::Yes, "", "Exit", true},
    {"picText", "PictureArea", 2460, 3960, 2445, 315, Seen::Yes},
    {"lblText", "ClickLabel", 180, 60, 2085, 210, Seen::Yes, "Drag & Drop Files Here", "", false,
     9.0, true},
    {"LV", "QTreeWidget", 255, 2220, 6825, 4110, Seen::Yes},
    {"cmbOF", "QComboBox", 7320, 2700, 3105, 330, Seen::Yes, nullptr, "Output Format"},
    {"cmbBR", "QComboBox", 7320, 3390, 1395, 330, Seen::Yes, nullptr, "Audio Bitrate"},
    {"cmbR", "QComboBox", 9090, 3390, 1335, 330, Seen::Yes, nullptr, "Audio Rate"},
    {"cmbChannel", "QComboBox", 7320, 4050, 3105, 330, Seen::Yes, nullptr,
     "MP3 Audio Channel(Stereo or Mono)"},
    {"txtPath", "QLineEdit", 7350, 4740, 2235, 345, Seen::Yes, "", "Select a Folder to Output",
     false, 9.0},
    {"cmdBrowse", "QPushButton", 9690, 4730, 735, 375, Seen::Yes, "Browse", "", false, 9.0},
    {"imgConvert", "PictureButton", 7530, 5380, 2805, 1365, Seen::Yes, "", "", true},
    {"imgPB", "QLabel", 1695, 6525, 5415, 195, Seen::Yes},
    {"lblPB", "ClickLabel", 3210, 6525, 2355, 195, Seen::Yes, "0%", "", false, 7.5, true},
    {"lblWeb", "ClickLabel", 210, 6915, 2010, 195, Seen::Yes, nullptr, nullptr, true, 8.25, false,
     true},
    {"lblFeed", "ClickLabel", 9810, 6920, 690, 195, Seen::Yes, "Feedback", "", true, 8.25, false,
     true},
    {"imgAdd", "PictureButton", 6135, 8235, 1395, 330, Seen::OutsideClientArea, "",
     "Add a new file to file list"},
    {"imgRemove", "PictureButton", 7590, 8235, 1185, 330, Seen::OutsideClientArea, "",
     "Remove a file from file list"},
    {"imgStart", "PictureButton", 4440, 8220, 1365, 315, Seen::OutsideClientArea, "",
     "Start Converting"},
    {"imgBrowse", "PictureButton", 12330, 4650, 630, 330, Seen::Hidden, "",
     "Select an Output Folder"},
    {"imgHelp", "PictureButton", 9520, 11120, 225, 225, Seen::Hidden, "", "Help & Tutorial", true},
    {"imgMenu(0)", "PictureButton", 270, 11470, 600, 225, Seen::Hidden, ""},
    {"imgMenu(1)", "PictureButton", 900, 11470, 885, 225, Seen::Hidden, ""},
    {"imgMenu(2)", "PictureButton", 1830, 11470, 765, 225, Seen::Hidden, ""},
    {"picDrag", "PictureArea", 11130, 6360, 2145, 2190, Seen::Hidden, nullptr,
     "Drag media files onto this DropZone"},
    {"txtAction", "QLineEdit", 5490, 240, 1965, 315, Seen::Hidden, ""},
    {"lstFile", "QListWidget", 11160, -120, 1695, 1110, Seen::Hidden},
    {"lstAddFolder", "QListWidget", 7890, 510, 735, 270, Seen::Hidden},
};

// Lets gtest print a parameter by the control's name.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.name; }

// Some part of the control (or of what it holds) can be seen in the window.
bool seen(QWidget* w) {
  // Falls back to the children for a control whose own visible region is empty while something it
  // holds still shows.
  if (!w->isVisible()) return false;
  if (!w->visibleRegion().isEmpty()) return true;
  for (QWidget* child : w->findChildren<QWidget*>())
    if (child->isVisible() && !child->visibleRegion().isEmpty()) return true;
  return false;
}

// The design's client area is 10830 x 7260 twips.
bool insideClientArea(const Expected& e) {
  // Judged by the top-left corner alone. lstFile at top -120, imgAdd at top 8235 and picDrag at
  // left 11130 all fall outside.
  return e.left >= 0 && e.top >= 0 && e.left < 10830 && e.top < 7260;
}

// One window serves every parameterised case. It is created and shown once for the suite, so each
// case sees whatever earlier cases left, and it is deleted after the last case.
class ControlsTest : public testing::TestWithParam<Expected> {
 protected:
  static void SetUpTestSuite() {
    window = new frmMain;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }
  static void TearDownTestSuite() {
    delete window;
    window = nullptr;
  }
  static frmMain* window;
};
frmMain* ControlsTest::window = nullptr;

// Combos, lists and picture areas fall through to an empty string, which is why their table rows
// give no text to compare.
QString textOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* button = qobject_cast<QPushButton*>(w)) return button->text();
  return {};
}

TEST_P(ControlsTest, IsBuiltAsDesigned) {
  const Expected& e = GetParam();
  auto* w = window->findChild<QWidget*>(e.name);
  ASSERT_NE(w, nullptr) << e.name;
  EXPECT_TRUE(w->inherits(e.qtClass)) << e.name << " is a " << w->metaObject()->className();
  // Every twip value is rounded to pixels separately. imgToolbar(0) at 350, 450, 720, 855 twips
  // gives QRect(23, 30, 48, 57), the size of imgButtonData(0).
  EXPECT_EQ(w->geometry(), QRect(px(e.left), px(e.top), px(e.width), px(e.height))) << e.name;

  switch (e.seen) {
    case Seen::Yes:
      EXPECT_TRUE(seen(w)) << e.name;
      break;
    case Seen::OutsideClientArea:
      // Not hidden, yet nothing of it is seen: the control lies below the window's visible height.
      EXPECT_FALSE(w->isHidden()) << e.name << " is shown, below the client area";
      EXPECT_FALSE(seen(w)) << e.name;
      break;
    case Seen::Hidden:
      EXPECT_TRUE(w->isHidden()) << e.name;
      break;
  }
  if (e.seen != Seen::Yes) EXPECT_FALSE(seen(w)) << e.name;

  if (e.text) EXPECT_EQ(textOf(w), QString::fromUtf8(e.text)) << e.name;
  if (e.toolTip) EXPECT_EQ(w->toolTip(), QString::fromUtf8(e.toolTip)) << e.name;
  if (e.hand) {
    // The hand look is a custom 32x32 bitmap cursor with its hot spot at (6, 0); every other
    // control must keep a standard shape.
    EXPECT_EQ(w->cursor().shape(), Qt::BitmapCursor) << e.name;
    EXPECT_EQ(w->cursor().hotSpot(), QPoint(6, 0)) << e.name;
    EXPECT_EQ(w->cursor().pixmap().size(), QSize(32, 32)) << e.name;
  } else {
    EXPECT_NE(w->cursor().shape(), Qt::BitmapCursor) << e.name;
  }
  if (e.points) {
    EXPECT_EQ(w->font().family(), "Tahoma") << e.name;
    EXPECT_DOUBLE_EQ(w->font().pointSizeF(), *e.points) << e.name;
    EXPECT_EQ(w->font().bold(), e.bold) << e.name;
    EXPECT_EQ(w->font().underline(), e.underline) << e.name;
  }
  if (auto* button = qobject_cast<PictureButton*>(w)) {
    // Looks appear only on hover, so every picture button starts without one.
    EXPECT_FALSE(button->hasPicture()) << e.name << " shows no picture before it is hovered";
  }
  if (qobject_cast<QLabel*>(w)) EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << e.name;
  // Outside the client area nothing takes the focus, even once shown.
  if (!insideClientArea(e) && w->parentWidget() == window)
    EXPECT_EQ(w->focusPolicy() & Qt::TabFocus, 0) << e.name;
}

// "imgToolbar(0)" becomes "imgToolbar_0_", because gtest names cannot hold parentheses.
INSTANTIATE_TEST_SUITE_P(Design, ControlsTest, testing::ValuesIn(kControls),
                         [](const testing::TestParamInfo<Expected>& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '(' || c == ')') c = '_';
                           return name;
                         });

// A fresh window for each test, shown and exposed before the test body runs.
class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  frmMain window;
};

TEST_F(WindowTest, IsABorderlessWindowOfTheDesignedSize) {
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  // 722 x 484 pixels is the 10830 x 7260 twip client area at 15 twips a pixel. Equal minimum and
  // maximum sizes fix that size.
  EXPECT_EQ(window.size(), QSize(722, 484));
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "no means of resizing";
  EXPECT_EQ(window.windowTitle(), "Quorlin");
  EXPECT_FALSE(window.windowIcon().isNull());
  EXPECT_EQ(window.font().family(), "Tahoma");
  EXPECT_DOUBLE_EQ(window.font().pointSizeF(), 9.0);
  EXPECT_EQ(window.skinPicture().size(), QSize(725, 488));
}

TEST_F(WindowTest, TahomaOrASimilarSansSerifIsUsed) {
  // QFontInfo reports the family actually resolved, so a substitute sans-serif font on the test
  // machine also passes.
  const QString family = QFontInfo(window.lblText->font()).family();
  EXPECT_TRUE(family == "Tahoma" || family.startsWith("DejaVu Sans") || family == "Liberation Sans")
      << family.toStdString();
}

TEST_F(WindowTest, ChoiceListsHoldTheirItemsWithNothingChosen) {
  struct Case {
    QComboBox* list;
    QStringList items;
  } cases[] = {
      {window.cmbOF, {"MP3", "WMA", "OGG", "WAV", "FLAC", "AC3", "AAC", "AMR", "MPG"}},
      {window.cmbBR,
       {"32", "48", "56", "64", "80", "96", "112", "128", "192", "224", "256", "320"}},
      {window.cmbR, {"48000", "44100", "32000", "24000", "22050", "16000", "12050", "8000"}},
      {window.cmbChannel, {"Mono", "Stereo"}},
  };
  for (const auto& c : cases) {
    QStringList items;
    for (int i = 0; i < c.list->count(); ++i) items << c.list->itemText(i);
    EXPECT_EQ(items, c.items) << c.list->objectName().toStdString();
    EXPECT_FALSE(c.list->isEditable()) << "the user picks and cannot type";
    // -1 means that no item is chosen at start.
    EXPECT_EQ(c.list->currentIndex(), -1);
  }
}

TEST_F(WindowTest, TheListViewShowsTwoLeftAlignedColumnsAndNoRows) {
  QTreeWidget* lv = window.LV;
  ASSERT_EQ(lv->columnCount(), 2);
  EXPECT_EQ(lv->headerItem()->text(0), "FileName");
  EXPECT_EQ(lv->headerItem()->text(1), "Format");
  // 5411 twips rounds to 361 pixels and 1410 to 94.
  EXPECT_EQ(lv->columnWidth(0), px(5411));
  EXPECT_EQ(lv->columnWidth(1), px(1410));
  EXPECT_TRUE(lv->header()->defaultAlignment() & Qt::AlignLeft);
  EXPECT_FALSE(lv->isSortingEnabled());
  EXPECT_FALSE(lv->rootIsDecorated());
  EXPECT_EQ(lv->topLevelItemCount(), 0);
  EXPECT_TRUE(lv->viewport()->acceptDrops());
}

TEST_F(WindowTest, HintPanelLiesInFrontOfTheListAndThePercentageInFrontOfTheBar) {
  const QPoint hint = window.picText->geometry().center();
  // The panel's centre may be hit on the panel itself or on its label child, lblText.
  QWidget* atHint = window.childAt(hint);
  ASSERT_NE(atHint, nullptr);
  EXPECT_TRUE(atHint == window.picText || atHint == window.lblText);
  EXPECT_EQ(window.childAt(window.lblPB->geometry().center()), window.lblPB);
  // Where the hint panel does not reach, the list itself is hit.
  QWidget* atList = window.childAt(window.LV->geometry().topLeft() + QPoint(40, 60));
  ASSERT_NE(atList, nullptr);
  EXPECT_TRUE(atList == window.LV || window.LV->isAncestorOf(atList));
  // The hint panel's colours are the system's window and window-text colours.
  EXPECT_TRUE(window.picText->autoFillBackground());
  EXPECT_EQ(window.picText->palette().color(QPalette::Window),
            QApplication::palette().color(QPalette::Base));
  EXPECT_EQ(window.lblText->palette().color(QPalette::WindowText), QColor(128, 128, 128));
  EXPECT_TRUE(window.lblText->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(window.lblPB->alignment() & Qt::AlignHCenter);
  EXPECT_EQ(window.lblText->parentWidget(), window.picText);
}

TEST_F(WindowTest, TheSkinShowsWhereNoVisibleControlLies) {
  // A point of the toolbar band between the buttons, and the bare panel above the list.
  EXPECT_EQ(window.childAt(QPoint(80, 60)), nullptr);
  EXPECT_EQ(window.childAt(QPoint(100, 120)), nullptr);
}

TEST_F(WindowTest, TheFocusMovesInTheOrderOfTheTabPositions) {
  // Key presses go to the focus widget only once the window is active.
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  window.cmbOF->setFocus();
  // A start plus eight Tab presses gives nine names. The last one is cmbOF again, which shows that
  // the cycle closes on eight controls.
  QStringList order{QApplication::focusWidget()->objectName()};
  for (int i = 0; i < 8; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << QApplication::focusWidget()->objectName();
  }
  EXPECT_EQ(order.join(",").toStdString(),
            "cmbOF,cmbBR,cmbR,cmbChannel,txtPath,LV,picText,cmdBrowse,cmbOF");
}

TEST_F(WindowTest, TheDropAreaShownAfterARunIsStillNeverSeenNorFocused) {
  // Even when shown, it lies at left 11130 twips, beyond the 10830-twip client area.
  window.picDrag->show();
  EXPECT_FALSE(seen(window.picDrag));
  EXPECT_EQ(window.picDrag->focusPolicy() & Qt::TabFocus, 0);
  EXPECT_TRUE(window.picDrag->acceptDrops());
}

TEST_F(WindowTest, TheHomePageLinkCarriesTheAddressAsItsToolTip) {
  EXPECT_TRUE(window.lblWeb->toolTip().startsWith("https://"))
      << window.lblWeb->toolTip().toStdString();
  EXPECT_FALSE(window.lblWeb->text().isEmpty());
}

TEST_F(WindowTest, TimersAreOffWithTheirIntervals) {
  struct Case {
    const char* name;
    int interval;
  } cases[] = {{"Timer1", 100}, {"Timer2", 50}, {"Timer3", 10}};
  for (const auto& c : cases) {
    auto* timer = window.findChild<QTimer*>(c.name);
    ASSERT_NE(timer, nullptr) << c.name;
    EXPECT_EQ(timer->interval(), c.interval) << c.name;
    EXPECT_FALSE(timer->isActive()) << c.name;
  }
  // The members must be the very timers that are found by name, not separate objects.
  EXPECT_EQ(window.Timer1, window.findChild<QTimer*>("Timer1"));
  EXPECT_EQ(window.Timer3, window.findChild<QTimer*>("Timer3"));
}

TEST_F(WindowTest, ArraysKeepTheirIndices) {
  std::vector<int> toolbar, menu;
  // The map is iterated in key order, so indices come out sorted. A gap at 5 must stay a gap, not
  // be renumbered.
  for (const auto& [index, button] : window.imgToolbar) {
    toolbar.push_back(index);
    EXPECT_EQ(button->objectName(), QString("imgToolbar(%1)").arg(index));
  }
  for (const auto& [index, button] : window.imgMenu) menu.push_back(index);
  EXPECT_EQ(toolbar, std::vector<int>({0, 1, 2, 3, 4, 6}));
  EXPECT_EQ(menu, std::vector<int>({0, 1, 2}));
  EXPECT_EQ(window.findChild<QWidget*>("imgToolbar(5)"), nullptr);
}

TEST_F(WindowTest, HoldersCarryPicturesOfTheirSizes) {
  const std::map<int, QSize> buttonData{{0, {48, 57}}, {1, {60, 60}}, {2, {60, 60}},
                                        {3, {60, 60}}, {4, {60, 60}}, {6, {68, 60}}};
  // Equal sizes first, so a holder that is not in the table cannot pass unnoticed.
  ASSERT_EQ(window.imgButtonData.size(), buttonData.size());
  for (const auto& [index, size] : buttonData)
    EXPECT_EQ(window.imgButtonData.at(index).size(), size) << index;
  const std::map<int, QSize> menuData{{0, {40, 15}}, {1, {59, 15}}, {2, {51, 15}}};
  ASSERT_EQ(window.imgMenuData.size(), menuData.size());
  for (const auto& [index, size] : menuData)
    EXPECT_EQ(window.imgMenuData.at(index).size(), size) << index;
  EXPECT_EQ(window.imgConvertData.size(), QSize(185, 88));
  EXPECT_EQ(window.imgBrowseLight.size(), QSize(42, 22));
  EXPECT_EQ(window.imgBrowseDark.size(), QSize(42, 22));
  EXPECT_EQ(window.imgMinLight.size(), QSize(13, 13));
  EXPECT_EQ(window.imgExitLight.size(), QSize(13, 13));
  EXPECT_EQ(window.imgHelpLight.size(), QSize(12, 17));
  EXPECT_EQ(window.imgButtonLight.size(), QSize(18, 18));
  EXPECT_EQ(window.imgButton.size(), QSize(18, 18));
}

TEST_F(WindowTest, TheProgressPictureIsStretchedOverTheBar) {
  ASSERT_FALSE(window.imgPB->pixmap().isNull());
  // The 1x15 picture is stretched over the bar by scaled contents.
  EXPECT_EQ(window.imgPB->pixmap().size(), QSize(1, 15));
  EXPECT_TRUE(window.imgPB->hasScaledContents());
}

TEST_F(WindowTest, FormDataStartsEmpty) {
  EXPECT_TRUE(window.LastFolder.empty());
  EXPECT_EQ(window.progressHandlers().FileDuration(), 0);
  EXPECT_EQ(window.objDOS, nullptr);
  EXPECT_EQ(window.objSox, nullptr);
  EXPECT_EQ(window.lstFile->count(), 0);
  EXPECT_EQ(window.lstAddFolder->count(), 0);
  EXPECT_EQ(window.Text1->text(), "Text1");
  EXPECT_EQ(window.Command1->text(), "Command1");
  EXPECT_EQ(window.Command2->text(), "Command2");
  EXPECT_TRUE(window.List1->isHidden());
  EXPECT_TRUE(window.Text1->isHidden());
}

TEST_F(WindowTest, AScaledLayoutIsAppliedInPixelsAtTheGivenTwipsPerPixel) {
  // At 12 twips to a pixel, a layout scaled by 12/15 keeps every control's size in pixels.
  for (auto& c : window.layout().controls) {
    if (c.left) *c.left = *c.left * 12 / 15;
    if (c.top) *c.top = *c.top * 12 / 15;
    if (c.width) *c.width = *c.width * 12 / 15;
    if (c.height) *c.height = *c.height * 12 / 15;
    if (c.fontSize) *c.fontSize = *c.fontSize * 12 / 15;
  }
  // 10830 and 7260 become 8664 and 5808, which at 12 twips a pixel are again 722 and 484.
  window.layout().width = window.layout().width * 12 / 15;
  window.layout().height = window.layout().height * 12 / 15;
  window.applyLayout(12, 12);
  EXPECT_EQ(window.size(), QSize(722, 484));
  EXPECT_EQ(window.cmbOF->geometry(), QRect(488, 180, 207, 22));
  // Font sizes are scaled but not divided back, so 9 points becomes 7.2.
  EXPECT_DOUBLE_EQ(window.lblText->font().pointSizeF(), 9.0 * 12 / 15);
  EXPECT_TRUE(window.lblText->font().bold()) << "only the size changes";
  EXPECT_EQ(window.control("imgMin")->geometry(), QRect(683, 8, 13, 13));
}

TEST_F(WindowTest, DropsOnTheListAndTheDropAreaAreTakenAsCopies) {
  // For the list, events go to its viewport, which accepts drops, while the `dropped` signal is
  // watched on the list widget itself.
  for (QWidget* target :
       {static_cast<QWidget*>(window.LV->viewport()), static_cast<QWidget*>(window.picDrag)}) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/music/a.flac")});
    QSignalSpy spy(target == window.picDrag ? static_cast<QObject*>(window.picDrag)
                                            : static_cast<QObject*>(window.LV),
                   SIGNAL(dropped(const QMimeData*)));
    const QPoint at(10, 10);
    // Both copy and move are offered; the target must choose copy.
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &move);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(spy.count(), 1);
  }
}

TEST_F(WindowTest, ControlsAreFoundByTheirDesignNames) {
  EXPECT_EQ(window.control("cmbOF"), window.cmbOF);
  EXPECT_EQ(window.control("imgToolbar(6)"), window.imgToolbar.at(6));
  EXPECT_EQ(window.control("lblText"), window.lblText);
  EXPECT_EQ(window.control("nothing"), nullptr);
  // Only widgets are found by name: a timer with a design name still gives null.
  EXPECT_EQ(window.control("Timer1"), nullptr);
}

}  // namespace
