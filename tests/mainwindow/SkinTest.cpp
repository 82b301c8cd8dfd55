// The skin's pictures: exact key-colour margins and corners, sizes, the cursor and the icon.
#include <gtest/gtest.h>

#include <QRegion>
#include <set>

#include "resources/Skin.h"

namespace {

constexpr QRgb kMagenta = qRgb(255, 0, 255);

bool magenta(const QImage& image, int x, int y) {
  return (image.pixel(x, y) & 0xFFFFFF) == (kMagenta & 0xFFFFFF);
}

TEST(SkinTest, BackgroundHasTheDesignedSizeAndMagentaMargins) {
  const QImage& bg = skin::background();
  ASSERT_EQ(bg.size(), QSize(725, 488));
  for (int x = 0; x < 725; ++x) {
    for (int y : {0, 1, 484, 485, 486, 487}) EXPECT_TRUE(magenta(bg, x, y)) << x << "," << y;
  }
  for (int y = 0; y < 488; ++y) {
    for (int x : {0, 1, 722, 723, 724}) EXPECT_TRUE(magenta(bg, x, y)) << x << "," << y;
  }
}

TEST(SkinTest, CornersAreSteppedByTwoPixelsThenOne) {
  const QImage& bg = skin::background();
  // Rows 2 and 483 are the first visible rows from the top and the bottom; 3 and 482 the second.
  for (int row : {2, 483}) {
    EXPECT_TRUE(magenta(bg, 2, row));
    EXPECT_TRUE(magenta(bg, 3, row));
    EXPECT_FALSE(magenta(bg, 4, row));
    EXPECT_TRUE(magenta(bg, 721, row));
    EXPECT_TRUE(magenta(bg, 720, row));
    EXPECT_FALSE(magenta(bg, 719, row));
  }
  for (int row : {3, 482}) {
    EXPECT_TRUE(magenta(bg, 2, row));
    EXPECT_FALSE(magenta(bg, 3, row));
    EXPECT_TRUE(magenta(bg, 721, row));
    EXPECT_FALSE(magenta(bg, 720, row));
  }
  for (int row : {4, 481}) {
    EXPECT_FALSE(magenta(bg, 2, row));
    EXPECT_FALSE(magenta(bg, 721, row));
  }
}

TEST(SkinTest, NoPixelOfThePanelIsMagentaOrTingedWithIt) {
  const QImage& bg = skin::background();
  int keyPixels = 0;
  for (int y = 0; y < bg.height(); ++y) {
    for (int x = 0; x < bg.width(); ++x) {
      const QColor c(bg.pixel(x, y));
      if (magenta(bg, x, y)) {
        ++keyPixels;
        continue;
      }
      // A smoothed edge against the key colour would leave pinkish pixels.
      EXPECT_FALSE(c.red() > 200 && c.blue() > 200 && c.green() < 120) << x << "," << y;
    }
  }
  // Margins (725*488 - 720*482) and the 12 corner pixels.
  EXPECT_EQ(keyPixels, 725 * 488 - 720 * 482 + 12);
}

TEST(SkinTest, TheBackgroundCarriesEveryButtonsFace) {
  const QImage& bg = skin::background();
  const QRect faces[] = {{23, 30, 48, 57},  {86, 29, 68, 60},  {173, 29, 60, 60},
                         {243, 29, 60, 60}, {317, 29, 60, 60}, {378, 29, 60, 60},
                         {683, 8, 13, 13},  {702, 8, 13, 13},  {502, 359, 187, 91}};
  for (const QRect& r : faces) {
    std::set<QRgb> colours;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) colours.insert(bg.pixel(x, y));
    EXPECT_GE(colours.size(), 2u) << r.x() << "," << r.y() << " is bare";
  }
}

TEST(SkinTest, TheColourKeyMaskHidesExactlyTheMagentaPixels) {
  const QRegion shown(skin::colourKeyMask(skin::background()));
  EXPECT_FALSE(shown.contains(QPoint(0, 0)));
  EXPECT_FALSE(shown.contains(QPoint(2, 2)));
  EXPECT_FALSE(shown.contains(QPoint(3, 2)));
  EXPECT_TRUE(shown.contains(QPoint(4, 2)));
  EXPECT_TRUE(shown.contains(QPoint(3, 3)));
  EXPECT_TRUE(shown.contains(QPoint(360, 240)));
  EXPECT_TRUE(shown.contains(QPoint(721, 240)));
  EXPECT_FALSE(shown.contains(QPoint(722, 240)));
  EXPECT_FALSE(shown.contains(QPoint(360, 484)));
}

TEST(SkinTest, HolderPicturesHaveTheirHoldersSizes) {
  struct Case {
    const char* holder;
    QSize size;
  } cases[] = {
      {"imgButtonData(0)", {48, 57}}, {"imgButtonData(1)", {60, 60}},
      {"imgButtonData(2)", {60, 60}}, {"imgButtonData(3)", {60, 60}},
      {"imgButtonData(4)", {60, 60}}, {"imgButtonData(6)", {68, 60}},
      {"imgMenuData(0)", {40, 15}},   {"imgMenuData(1)", {59, 15}},
      {"imgMenuData(2)", {51, 15}},   {"imgConvertData", {185, 88}},
      {"imgBrowseLight", {42, 22}},   {"imgBrowseDark", {42, 22}},
      {"imgMinLight", {13, 13}},      {"imgExitLight", {13, 13}},
      {"imgHelpLight", {12, 17}},     {"imgButtonLight", {18, 18}},
      {"imgButton", {18, 18}},
  };
  for (const auto& c : cases) {
    const QImage picture = skin::holderPicture(c.holder);
    EXPECT_EQ(picture.size(), c.size) << c.holder;
    // Hover pictures are opaque and never carry the key colour.
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        ASSERT_NE(picture.pixel(x, y) & 0xFFFFFF, kMagenta & 0xFFFFFF) << c.holder;
  }
  EXPECT_TRUE(skin::holderPicture("imgButtonData(5)").isNull());
}

TEST(SkinTest, AHoverPictureDiffersFromTheSkinUnderIt) {
  // The lit face must be visible against the bare face it replaces.
  const QImage lit = skin::holderPicture("imgButtonData(2)");
  const QImage bare = skin::background().copy(243, 29, 60, 60);
  EXPECT_NE(lit.convertToFormat(QImage::Format_RGB32), bare.convertToFormat(QImage::Format_RGB32));
}

TEST(SkinTest, ProgressPictureIconAndHandCursor) {
  EXPECT_EQ(skin::progressPicture().size(), QSize(1, 15));
  EXPECT_EQ(skin::iconPicture(32).size(), QSize(32, 32));
  EXPECT_EQ(skin::iconPicture(256).size(), QSize(256, 256));
  const QList<QSize> sizes = skin::programIcon().availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
  EXPECT_TRUE(sizes.contains(QSize(256, 256)));

  const QImage hand = skin::handPicture();
  EXPECT_EQ(hand.size(), QSize(32, 32));
  EXPECT_GT(qAlpha(hand.pixel(6, 1)), 0) << "the fingertip is at column 6";
  EXPECT_EQ(qAlpha(hand.pixel(0, 0)), 0);
  const QCursor cursor = skin::handCursor();
  EXPECT_EQ(cursor.hotSpot(), QPoint(6, 0));
}

}  // namespace
