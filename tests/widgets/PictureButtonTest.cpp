// Picture buttons and labels: pictures, captions with ampersands, clicks.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "widgets/ClickLabel.h"
#include "widgets/PictureButton.h"

namespace {

// Each caption is set on a fresh label: text() must show a doubled ampersand as one and drop a
// single one, while caption() gives back the caption as it was set. In "a&&&b" the pair becomes
// "&" and the lone "&" before b is dropped, giving "a&b"; a trailing lone "&" in "end&" is dropped
// too.
TEST(ClickLabelTest, DoubledAmpersandsShowAsOne) {
  struct Case {
    const char* caption;
    const char* shown;
  } cases[] = {
      {"Drag && Drop Files Here", "Drag & Drop Files Here"}, {"&File", "File"}, {"a&&&b", "a&b"},
      {"Searching Files...", "Searching Files..."},          {"", ""},          {"end&", "end"},
  };
  for (const auto& c : cases) {
    ClickLabel label;
    label.setCaption(c.caption);
    EXPECT_EQ(label.text(), QString(c.shown)) << c.caption;
    EXPECT_EQ(label.caption(), QString(c.caption));
  }
}

// The geometry starts at 187x91; the 185x88 picture must make the button exactly the picture's
// size while the top-left corner stays at (10,10), and clearing it must keep that size.
TEST(PictureButtonTest, TakesThePicturesSizeAndKeepsItWhenCleared) {
  PictureButton button;
  button.setGeometry(10, 10, 187, 91);
  EXPECT_FALSE(button.hasPicture());
  QPixmap picture(185, 88);
  picture.fill(Qt::red);
  button.setPicture(picture);
  EXPECT_TRUE(button.hasPicture());
  EXPECT_EQ(button.size(), QSize(185, 88));
  EXPECT_EQ(button.pos(), QPoint(10, 10)) << "shown from its top-left corner";
  button.clearPicture();
  EXPECT_FALSE(button.hasPicture());
  EXPECT_TRUE(button.pixmap().isNull());
  EXPECT_EQ(button.size(), QSize(185, 88));
}

TEST(PictureButtonTest, AClickNeedsPressAndReleaseOnTheButton) {
  PictureButton button;
  button.resize(40, 40);
  button.show();
  QSignalSpy clicked(&button, &PictureButton::clicked);
  QSignalSpy pressed(&button, &PictureButton::mousePressed);
  // (5,5) lies inside the 40x40 button, so this click is expected to raise one clicked and one
  // mousePressed.
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicked.count(), 1);
  EXPECT_EQ(pressed.count(), 1);
  // Pressed on the button, released outside it: no click.
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
  // (60,60) lies outside the 40x40 button, so this release must not count as a click.
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 60));
  EXPECT_EQ(clicked.count(), 1);
  // A disabled button raises nothing.
  button.setEnabled(false);
  QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicked.count(), 1);
  // The 2 is the earlier press at (5,5) that was released outside; the click on the disabled
  // button added neither signal.
  EXPECT_EQ(pressed.count(), 2);
}

// Two moves with no button held must raise at least one mouseMoved; the count is not pinned to
// two.
TEST(PictureButtonTest, ReportsPointerMovesWithoutAButtonHeld) {
  PictureButton button;
  button.resize(40, 40);
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  QSignalSpy moved(&button, &PictureButton::mouseMoved);
  QTest::mouseMove(&button, QPoint(10, 10));
  QTest::mouseMove(&button, QPoint(20, 20));
  EXPECT_GE(moved.count(), 1);
  // The button is expected to take no keyboard focus.
  EXPECT_EQ(button.focusPolicy(), Qt::NoFocus);
}

}  // namespace
