// The options window at work: loading from the shared settings, the checks of OK, storing and
// writing options.ini, Back, the cutter's check box, the keys, the drag and the hover looks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <array>
#include <functional>
#include <string>

#include "options/ValueCheckBox.h"
#include "options/frmOptions.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "shared/SharedSettings.h"
#include "support/RecordingMessageBoxes.h"
#include "support/SettingsSnapshot.h"
#include "support/TempFolder.h"
#include "widgets/PictureButton.h"

// Shows a QString readably in a failure.
static void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace {

// The six time boxes, "From:" then "Duration:", hours, minutes, seconds.
using Times = std::array<const char*, 6>;

std::array<QLineEdit*, 6> timeBoxes(frmOptions& w) {
  return {w.txtFromH, w.txtFromM, w.txtFromS, w.txtToH, w.txtToM, w.txtToS};
}

// setText rather than typing, so no key handling runs and disabled boxes take text too.
void typeTimes(frmOptions& w, const Times& times) {
  auto boxes = timeBoxes(w);
  for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->setText(times[i]);
}

// Delivers the event straight to the widget with sendEvent, past the window system, so it also
// works on a hidden window and has been handled when the call returns; the global point comes from
// the widget's own mapping.
void sendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  const QPointF local(at);
  QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// The program folder is a fresh folder; the settings start as at start-up; message boxes are
// recorded.
class OptionsWindowTest : public testing::Test {
 protected:
  // A fresh temporary program folder keeps options.ini writes away from any other, and zero
  // settings give each test the same start.
  void SetUp() override {
    platform::setProgramFolder(dir_.path());
    setAll({0, 0, 0, 0});
  }
  // Restores both, so a later test inherits neither this test's folder nor its values.
  void TearDown() override {
    platform::setProgramFolder("");
    setAll({0, 0, 0, 0});
  }
  std::string optionsIni() const { return dir_.file("options.ini"); }

  TempFolder dir_;
  // Records message boxes, so a test can read each box's text, title and style.
  RecordingMessageBoxes boxes_;
};

// Settings read as {reminder list position, cutter check value, From in seconds, Duration in
// seconds}: {1, 1, 3725, -5} shows entry 1, ticked, From as 1 h 2 min 5 s and Duration as -1 h 59
// min 55 s.
TEST_F(OptionsWindowTest, LoadingShowsTheSharedSettings) {
  struct Case {
    Settings settings;
    int listPosition;
    int checkValue;
    bool boxesEnabled;
    Times texts;
  } cases[] = {
      {{0, 1, 90, 45}, 0, 1, true, {"0", "1", "30", "0", "0", "45"}},
      {{1, 1, 3725, -5}, 1, 1, true, {"1", "2", "5", "-1", "59", "55"}},
      {{0, 1, 360000, 0}, 0, 1, true, {"100", "0", "0", "0", "0", "0"}},
      // Cutter off: the boxes keep their design "0", whatever the times are.
      {{1, 0, 90, 45}, 1, 0, false, {"0", "0", "0", "0", "0", "0"}},
      // Greyed (from a hand-edited file) counts as not ticked here.
      {{0, 2, 90, 45}, 0, 2, false, {"0", "0", "0", "0", "0", "0"}},
      // Values that are no entry's position or no check box value are not applied.
      {{5, 7, 90, 45}, -1, 0, false, {"0", "0", "0", "0", "0", "0"}},
      {{-1, -1, 90, 45}, -1, 0, false, {"0", "0", "0", "0", "0", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.settings));
    setAll(c.settings);
    frmOptions window;
    window.Form_Load({15, 15});
    EXPECT_EQ(window.cmbSR->currentIndex(), c.listPosition);
    EXPECT_EQ(window.chkMC->value(), c.checkValue);
    auto boxes = timeBoxes(window);
    for (size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_EQ(boxes[i]->text(), QString(c.texts[i])) << boxes[i]->objectName().toStdString();
      EXPECT_EQ(boxes[i]->isEnabled(), c.boxesEnabled) << boxes[i]->objectName().toStdString();
    }
    // Loading leaves the focus on the reminder list, the first control in Tab order.
    EXPECT_EQ(window.focusWidget(), window.cmbSR);
    EXPECT_EQ(current(), c.settings) << "loading changes no setting";
    EXPECT_FALSE(fileExists(optionsIni())) << "loading writes nothing";
  }
}

// Each case sets the controls as a user would leave them and presses OK. The file holds the four
// values in Settings order, each on a CRLF-ended line. Worked cases: -5 minutes give -300 seconds;
// 1.5 and 2.5 seconds both round to 2; 600000 hours are 2,160,000,000 seconds, beyond int32, so
// the old From of 7 stays, and the file is still written.
TEST_F(OptionsWindowTest, OkStoresTheSettingsAndWritesTheFile) {
  struct Case {
    const char* what;
    Settings before;
    int listPosition;
    int checkValue;
    Times texts;
    Settings after;
    const char* file;
  } cases[] = {
      {"a start and a length",
       {0, 0, 0, 0},
       0,
       1,
       {"0", "1", "30", "0", "0", "45"},
       {0, 1, 90, 45},
       "0\r\n1\r\n90\r\n45\r\n"},
      {"reminder off, no cut",
       {0, 1, 90, 45},
       1,
       0,
       {"0", "0", "0", "0", "0", "0"},
       {1, 0, 0, 0},
       "1\r\n0\r\n0\r\n0\r\n"},
      {"59 passes",
       {0, 0, 0, 0},
       0,
       1,
       {"0", "59", "59", "0", "59", "59"},
       {0, 1, 3599, 3599},
       "0\r\n1\r\n3599\r\n3599\r\n"},
      {"1:30 reads as 1, abc as 0",
       {0, 0, 0, 0},
       0,
       1,
       {"0", "1:30", "abc", "0", "0", "5"},
       {0, 1, 60, 5},
       "0\r\n1\r\n60\r\n5\r\n"},
      {"-5 minutes lower the total",
       {0, 0, 0, 0},
       0,
       1,
       {"0", "-5", "0", "0", "0", "10"},
       {0, 1, -300, 10},
       "0\r\n1\r\n-300\r\n10\r\n"},
      {"hours are not checked",
       {0, 0, 0, 0},
       0,
       1,
       {"100", "0", "0", "0", "0", "1"},
       {0, 1, 360000, 1},
       "0\r\n1\r\n360000\r\n1\r\n"},
      {"1.5 seconds give 2",
       {0, 0, 0, 0},
       0,
       1,
       {"0", "0", "1.5", "0", "0", "2.5"},
       {0, 1, 2, 2},
       "0\r\n1\r\n2\r\n2\r\n"},
      {"six zeros switch the cutter off",
       {0, 1, 90, 45},
       0,
       1,
       {"0", "0", "0", "0", "0", "0"},
       {0, 0, 0, 0},
       "0\r\n0\r\n0\r\n0\r\n"},
      {"empty or wordy boxes count as zeros",
       {0, 1, 90, 45},
       0,
       1,
       {"", "x", "", "abc", "", " "},
       {0, 0, 0, 0},
       "0\r\n0\r\n0\r\n0\r\n"},
      {"a length of 0 keeps the cutter on",
       {0, 0, 0, 0},
       0,
       1,
       {"0", "1", "0", "0", "0", "0"},
       {0, 1, 60, 0},
       "0\r\n1\r\n60\r\n0\r\n"},
      {"times are stored with the cutter off",
       {0, 0, 0, 0},
       0,
       0,
       {"0", "1", "0", "0", "0", "9"},
       {0, 0, 60, 9},
       "0\r\n0\r\n60\r\n9\r\n"},
      {"no reminder entry stores -1",
       {0, 0, 0, 0},
       -1,
       1,
       {"0", "1", "30", "0", "0", "45"},
       {-1, 1, 90, 45},
       "-1\r\n1\r\n90\r\n45\r\n"},
      {"a greyed cutter is stored greyed",
       {0, 0, 0, 0},
       0,
       2,
       {"0", "1", "30", "0", "0", "45"},
       {0, 2, 90, 45},
       "0\r\n2\r\n90\r\n45\r\n"},
      {"a total beyond 32 bits keeps the old one",
       {0, 1, 7, 8},
       0,
       1,
       {"600000", "0", "0", "-1e12", "0", "0"},
       {0, 1, 7, 8},
       "0\r\n1\r\n7\r\n8\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing the file first lets each case see only what its own OK wrote.
    std::remove(optionsIni().c_str());
    setAll(c.before);
    frmOptions window;
    window.Form_Load({15, 15});
    window.cmbSR->setCurrentIndex(c.listPosition);
    window.chkMC->setValue(c.checkValue);
    typeTimes(window, c.texts);

    window.Command1->click();

    // Valid input raises no message box and OK unloads the window.
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_TRUE(window.isUnloaded());
    EXPECT_EQ(current(), c.after);
    EXPECT_EQ(readWholeFile(optionsIni()), c.file);
  }
}

// The limit is above 59, not 60 or more, so 59.5 is refused as well as 60 and 1e9; each message
// and its title must match word for word.
TEST_F(OptionsWindowTest, MinutesAndSecondsAboveFiftyNineAreRefused) {
  struct Case {
    const char* box;
    const char* text;
    const char* message;
  } cases[] = {
      {"txtFromM", "60", "Minutes must less than 60"},
      {"txtToM", "60", "Minutes must less than 60"},
      {"txtFromM", "59.5", "Minutes must less than 60"},
      {"txtToM", "1e9", "Minutes must less than 60"},
      {"txtFromS", "61", "Seconds must less than 60"},
      {"txtToS", "75", "Seconds must less than 60"},
      {"txtToS", "&H3C", "Seconds must less than 60"},
  };
  const Settings before{1, 1, 90, 45};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " = " + c.text);
    boxes_.boxes.clear();
    setAll(before);
    frmOptions window;
    window.Form_Load({15, 15});
    window.cmbSR->setCurrentIndex(0);
    window.findChild<QLineEdit*>(c.box)->setText(c.text);

    window.Command1->click();

    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, c.message);
    EXPECT_EQ(boxes_.boxes[0].title, "Min");
    EXPECT_EQ(boxes_.boxes[0].style, platform::kMbOk | platform::kMbIconExclamation);
    ASSERT_NE(window.focusWidget(), nullptr);
    // The offending box takes the focus, so the user lands on it.
    EXPECT_EQ(window.focusWidget()->objectName(), QString(c.box));
    EXPECT_FALSE(window.isUnloaded());
    EXPECT_EQ(current(), before) << "nothing is stored";
    EXPECT_FALSE(fileExists(optionsIni()));
  }
}

TEST_F(OptionsWindowTest, OnlyTheFirstFaultyBoxIsReportedInCheckingOrder) {
  // Order: txtFromM, txtToM, txtFromS, txtToS.
  struct Case {
    Times texts;
    const char* box;
    const char* message;
  } cases[] = {
      {{"0", "75", "0", "0", "75", "0"}, "txtFromM", "Minutes must less than 60"},
      {{"0", "0", "99", "0", "75", "0"}, "txtToM", "Minutes must less than 60"},
      {{"0", "0", "99", "0", "0", "99"}, "txtFromS", "Seconds must less than 60"},
  };
  // Each case has two faulty boxes and only one box is reported: txtFromM 75 wins over txtToM 75,
  // txtToM 75 over txtFromS 99, and txtFromS 99 over txtToS 99.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    boxes_.boxes.clear();
    setAll({0, 1, 0, 0});
    frmOptions window;
    window.Form_Load({15, 15});
    typeTimes(window, c.texts);
    window.Command1->click();
    ASSERT_EQ(boxes_.boxes.size(), 1u);
    EXPECT_EQ(boxes_.boxes[0].text, c.message);
    ASSERT_NE(window.focusWidget(), nullptr);
    EXPECT_EQ(window.focusWidget()->objectName(), QString(c.box));
  }
}

TEST_F(OptionsWindowTest, ADisabledBoxIsCheckedTooButCannotTakeTheFocus) {
  setAll({0, 1, 0, 0});
  frmOptions window;
  window.Form_Load({15, 15});
  window.txtToS->setText("75");
  // The check still reads the disabled txtToS and refuses it.
  window.chkMC->click();  // untick: the boxes go grey with their texts
  ASSERT_FALSE(window.txtToS->isEnabled());
  EXPECT_EQ(window.txtToS->text(), QString("75"));

  window.Command1->click();

  ASSERT_EQ(boxes_.boxes.size(), 1u);
  EXPECT_EQ(boxes_.boxes[0].text, "Seconds must less than 60");
  EXPECT_FALSE(window.isUnloaded());
  // A disabled widget cannot take the focus, so it stays elsewhere.
  EXPECT_NE(window.focusWidget(), window.txtToS);
  EXPECT_EQ(current(), (Settings{0, 1, 0, 0}));

  // Ticking the cutter again lets the user correct it.
  window.chkMC->click();
  window.txtToS->setText("15");
  window.Command1->click();
  EXPECT_TRUE(window.isUnloaded());
  EXPECT_EQ(current(), (Settings{0, 1, 0, 15}));
}

TEST_F(OptionsWindowTest, BackAndTheCloseBoxStoreNothing) {
  const Settings before{0, 1, 90, 45};
  // Runs once through Back and once through the close box; both must unload without storing the
  // changed reminder and times.
  for (bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Back");
    setAll(before);
    frmOptions window;
    window.Form_Load({15, 15});
    window.cmbSR->setCurrentIndex(1);
    typeTimes(window, {"1", "2", "3", "4", "5", "6"});
    if (closeBox) {
      window.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
      // close() goes through the window's close handling and returns true when the close is
      // accepted.
      EXPECT_TRUE(window.close());
    } else {
      window.Command2->click();
    }
    EXPECT_TRUE(window.isUnloaded());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(current(), before);
    EXPECT_FALSE(fileExists(optionsIni()));
    EXPECT_TRUE(boxes_.boxes.empty());

    // The next opening shows the old values.
    frmOptions next;
    next.Form_Load({15, 15});
    EXPECT_EQ(next.cmbSR->currentIndex(), 0);
    EXPECT_EQ(next.txtFromM->text(), QString("1"));
    EXPECT_EQ(next.txtToS->text(), QString("45"));
  }
}

// The fixture starts with the cutter off, so clicking the check box ticks it and enables the boxes
// before the times are typed.
TEST_F(OptionsWindowTest, WhatOkStoresTheNextOpeningShows) {
  {
    frmOptions window;
    window.Form_Load({15, 15});
    window.chkMC->click();
    typeTimes(window, {"0", "1", "30", "0", "0", "45"});
    window.Command1->click();
    // The inner block destroys the first window before the second is built, so only the shared
    // settings carry the values across.
    ASSERT_TRUE(window.isUnloaded());
  }
  frmOptions next;
  next.Form_Load({15, 15});
  EXPECT_EQ(next.chkMC->value(), 1);
  const Times expected{"0", "1", "30", "0", "0", "45"};
  auto boxes = timeBoxes(next);
  for (size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_EQ(boxes[i]->text(), QString(expected[i]));
    EXPECT_TRUE(boxes[i]->isEnabled());
  }
}

// With the cutter off at opening the boxes keep their design zeros, not 90 and 45, and OK stores
// those zeros.
TEST_F(OptionsWindowTest, CutterOffAtOpeningStoresZeroTimes) {
  setAll({0, 0, 90, 45});
  frmOptions window;
  window.Form_Load({15, 15});
  window.Command1->click();
  EXPECT_EQ(current(), (Settings{0, 0, 0, 0}));
  EXPECT_EQ(readWholeFile(optionsIni()), "0\r\n0\r\n0\r\n0\r\n");
}

TEST_F(OptionsWindowTest, TheCheckBoxSwitchesTheSixBoxesAndLeavesTheirTexts) {
  setAll({0, 0, 90, 45});
  frmOptions window;
  window.Form_Load({15, 15});
  auto boxes = timeBoxes(window);

  // A click on the narrow box, as a person does it: clear to ticked.
  QTest::mouseClick(window.chkMC, Qt::LeftButton, {}, window.chkMC->rect().center());
  EXPECT_EQ(window.chkMC->value(), 1);
  for (QLineEdit* b : boxes) {
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(b->text(), QString("0")) << "the design text, not the stored times";
  }
  window.txtFromS->setText("12");
  window.chkMC->click();  // ticked to clear
  EXPECT_EQ(window.chkMC->value(), 0);
  for (QLineEdit* b : boxes) EXPECT_FALSE(b->isEnabled());
  EXPECT_EQ(window.txtFromS->text(), QString("12"));

  // The program's own assignment switches them too.
  window.chkMC->setValue(1);
  for (QLineEdit* b : boxes) EXPECT_TRUE(b->isEnabled());
  // Value 2 is greyed, which counts as off and disables the boxes.
  window.chkMC->setValue(2);
  for (QLineEdit* b : boxes) EXPECT_FALSE(b->isEnabled());

  // A click on a greyed box ticks it.
  window.chkMC->click();
  EXPECT_EQ(window.chkMC->value(), 1);
  for (QLineEdit* b : boxes) EXPECT_TRUE(b->isEnabled());
}

// Creating options.ini fails because its folder path runs through a regular file; the settings
// must change all the same and no message appear.
TEST_F(OptionsWindowTest, AFileThatCannotBeWrittenStillChangesTheSettings) {
  // The program folder lies below a regular file, so options.ini cannot be created.
  writeWholeFile(dir_.file("plain"), "x");
  platform::setProgramFolder(dir_.file("plain"));
  frmOptions window;
  window.Form_Load({15, 15});
  window.chkMC->click();
  typeTimes(window, {"0", "1", "30", "0", "0", "45"});
  window.Command1->click();
  EXPECT_TRUE(window.isUnloaded());
  EXPECT_TRUE(boxes_.boxes.empty()) << "no message";
  EXPECT_EQ(current(), (Settings{0, 1, 90, 45}));
}

// The old file has a fifth line; OK replaces the whole content, so that line goes.
TEST_F(OptionsWindowTest, OkRewritesAnExistingFileWhole) {
  writeWholeFile(optionsIni(), "1\r\n1\r\n123456\r\n654321\r\nmore\r\n");
  setAll({1, 1, 123456, 654321});
  frmOptions window;
  window.Form_Load({15, 15});
  window.cmbSR->setCurrentIndex(0);
  typeTimes(window, {"0", "0", "5", "0", "0", "6"});
  window.Command1->click();
  EXPECT_EQ(readWholeFile(optionsIni()), "0\r\n1\r\n5\r\n6\r\n");
}

// Each of the three keys goes to each of four controls in turn; none may unload or hide the
// window, and no file may appear.
TEST_F(OptionsWindowTest, EnterAndEscapeDoNothingSpecial) {
  setAll({0, 1, 90, 45});
  frmOptions window;
  window.Form_Load({15, 15});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (QWidget* target :
       {static_cast<QWidget*>(window.cmbSR), static_cast<QWidget*>(window.txtFromM),
        static_cast<QWidget*>(window.Command1), static_cast<QWidget*>(window.Command2)}) {
    SCOPED_TRACE(target->objectName().toStdString());
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
      QTest::keyClick(target, key);
      EXPECT_FALSE(window.isUnloaded());
      EXPECT_TRUE(window.isVisible());
    }
  }
  EXPECT_FALSE(fileExists(optionsIni()));
  window.hide();
}

// A direct click reaches the picture buttons even though they lie outside the client area: imgOK
// acts as OK and stores reminder 0, imgBack as Back and keeps 1.
TEST_F(OptionsWindowTest, TheHiddenPictureButtonsRunOkAndBack) {
  for (bool ok : {true, false}) {
    setAll({1, 0, 0, 0});
    std::remove(optionsIni().c_str());
    frmOptions window;
    window.Form_Load({15, 15});
    window.cmbSR->setCurrentIndex(0);
    QTest::mouseClick(ok ? window.imgOK : window.imgBack, Qt::LeftButton);
    EXPECT_TRUE(window.isUnloaded());
    EXPECT_EQ(shared::SoundReminder, ok ? 0 : 1);
    EXPECT_EQ(fileExists(optionsIni()), ok);
  }
}

// Hovering a picture button swaps in its lit picture, and the lit look stays until a move lands on
// the window's own area.
TEST_F(OptionsWindowTest, HoverLooksComeOverTheButtonsAndGoOverTheWindow) {
  frmOptions window;
  window.Form_Load({15, 15});
  sendMouse(window.imgOK, QEvent::MouseMove, {3, 3}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(window.imgOK->picture().toImage(), window.imgOKLight.toImage());
  sendMouse(window.imgBack, QEvent::MouseMove, {3, 3}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(window.imgBack->picture().toImage(), window.imgBackLight.toImage());

  // A move over a label is the label's, not the window's own area.
  sendMouse(window.Label1, QEvent::MouseMove, {3, 3}, Qt::NoButton, Qt::NoButton);
  // Still lit.
  EXPECT_TRUE(window.imgOK->hasPicture());

  // A move on the window itself clears both pictures.
  sendMouse(&window, QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
  EXPECT_FALSE(window.imgOK->hasPicture());
  EXPECT_FALSE(window.imgBack->hasPicture());
}

// The drag is relative: the window moves by the pointer's shift from the press, (25, 15) - (5, 5)
// = (20, 10).
TEST_F(OptionsWindowTest, DraggingTheWindowsOwnAreaMovesIt) {
  frmOptions window;
  window.Form_Load({15, 15});
  window.move(100, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint start = window.pos();

  sendMouse(&window, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  sendMouse(&window, QEvent::MouseMove, {25, 15}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(window.pos(), start + QPoint(20, 10));
  sendMouse(&window, QEvent::MouseButtonRelease, {25, 15}, Qt::LeftButton, Qt::NoButton);

  // Without the button held a move drags nothing.
  const QPoint after = window.pos();
  sendMouse(&window, QEvent::MouseMove, {60, 60}, Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(window.pos(), after);
  window.hide();
}

// No pixel of the window is in the key colour, so Form_Load leaves the mask empty, which Qt treats
// as no mask.
TEST_F(OptionsWindowTest, NothingInTheKeyColourLeavesTheWindowWhole) {
  frmOptions window;
  window.Form_Load({15, 15});
  EXPECT_TRUE(window.mask().isEmpty());
}

// A text-less label filled with (255, 0, 255) paints a patch in the key colour; the mask then
// leaves that patch out and keeps the rest, such as the OK button.
TEST_F(OptionsWindowTest, WhatShowsInTheKeyColourIsCutOut) {
  frmOptions window;
  window.Label1->setText("");
  window.Label1->setAutoFillBackground(true);
  QPalette magenta = window.Label1->palette();
  magenta.setColor(QPalette::Window, QColor(255, 0, 255));
  window.Label1->setPalette(magenta);
  // The palette is set before Form_Load, which builds the mask from what the window shows.
  window.Form_Load({15, 15});
  const QRegion shown = window.mask();
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_FALSE(shown.contains(window.Label1->geometry().center()));
  EXPECT_TRUE(shown.contains(window.Command1->geometry().center()));
}

// Shows the window modally for the owner and runs `act` once on it from a timer, as the window
// blocks, then closes it where `act` has not. Returns whether `act` ran.
bool whileShownModal(QWidget* owner, const std::function<void(frmOptions&)>& act) {
  // The guard stops a second run, since the timer keeps firing every 10 ms while the modal window
  // is still open after act.
  bool ran = false;
  QTimer finder;
  finder.setInterval(10);
  QObject::connect(&finder, &QTimer::timeout, [&] {
    auto* window = qobject_cast<frmOptions*>(QApplication::activeModalWidget());
    if (!window || ran) return;
    ran = true;
    act(*window);
    // Closing where act left the window open lets showModal return, so the test cannot hang.
    if (window->isVisible()) window->close();
  });
  finder.start();
  // Blocks while the timer fires inside the modal loop, and returns once the window unloads.
  frmOptions::showModal(owner);
  return ran;
}

// The fresh window shows {0, 1, 90, 45} as From 1 min 30 s and Duration 45 s; Duration seconds
// changed to 50 and OK store 50, and afterwards no modal widget is left.
TEST_F(OptionsWindowTest, ShowModalOpensAFreshLoadedWindowAndReturnsOnceItUnloads) {
  setAll({0, 1, 90, 45});
  QStringList seen;
  // Confirmed as a user would.
  EXPECT_TRUE(whileShownModal(nullptr, [&](frmOptions& window) {
    seen << window.txtFromM->text() << window.txtFromS->text() << window.txtToS->text();
    EXPECT_TRUE(window.isModal());
    EXPECT_EQ(window.parentWidget(), nullptr);
    window.txtToS->setText("50");
    window.Command1->click();
  }));
  EXPECT_EQ(seen, QStringList({"1", "30", "45"}));
  EXPECT_EQ(current(), (Settings{0, 1, 90, 50}));
  EXPECT_EQ(readWholeFile(optionsIni()), "0\r\n1\r\n90\r\n50\r\n");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The owner's 20-point serif font and red, green and blue palette would show in the dialog if it
// took them from its parent; grabs compared with a window loaded alone prove it does not.
TEST_F(OptionsWindowTest, ShownForAnOwnerItIsTheOwnersDialogAndLooksTheSame) {
  // An owner whose font and colours differ from everything the options window shows.
  QWidget owner;
  owner.setFont(QFont("DejaVu Serif", 20));
  QPalette loud = owner.palette();
  loud.setColor(QPalette::Window, Qt::red);
  loud.setColor(QPalette::WindowText, Qt::green);
  loud.setColor(QPalette::Button, Qt::blue);
  owner.setPalette(loud);
  owner.setGeometry(200, 150, 600, 400);
  owner.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

  frmOptions alone;
  alone.Form_Load({15, 15});
  EXPECT_TRUE(whileShownModal(&owner, [&](frmOptions& window) {
    EXPECT_EQ(window.parentWidget(), &owner);
    EXPECT_TRUE(window.isWindow());
    ASSERT_NE(window.windowHandle(), nullptr);
    // The transient parent is what the window system sees as the dialog's owner.
    EXPECT_EQ(window.windowHandle()->transientParent(), owner.windowHandle())
        << "the window system knows whose dialog it is";
    EXPECT_EQ(window.windowFlags(), alone.windowFlags());
    EXPECT_EQ(window.grab().toImage(), alone.grab().toImage()) << "nothing of the owner's look";
    // The dialog's rectangle lies within the owner's frame, so it opens over its owner.
    EXPECT_TRUE(owner.frameGeometry().contains(window.geometry())) << "over its owner";
    window.Command2->click();
  }));
  // Once closed the dialog is no longer among the owner's children.
  EXPECT_TRUE(owner.findChildren<frmOptions*>().isEmpty()) << "gone once closed";
}

}  // namespace
