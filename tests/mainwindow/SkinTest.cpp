// The skin's pictures: exact key-colour margins and corners, sizes, the cursor and the icon, and
// the same pictures whatever the screen's dots per inch.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <cstdlib>
#include <set>

#include "mainwindow/ControlTable.h"
#include "options/OptionsPictures.h"
#include "resources/Skin.h"
#include "resources/SkinFaces.h"
#include "resources/SkinGeometry.h"
#include "resources/SkinPalette.h"
#include "support/ChildAt120Dpi.h"
#include "support/TempFolder.h"

namespace {

// The key colour of the skin: pixels of exactly this colour are the ones the colour-key mask
// hides, as the mask test below checks.
constexpr QRgb kMagenta = qRgb(255, 0, 255);

// Compares only the low 24 bits, so the alpha byte that QImage::pixel returns in the top byte is
// ignored: 0xFFFF00FF and 0x00FF00FF both count as the key colour.
bool magenta(const QImage& image, int x, int y) {
  return (image.pixel(x, y) & 0xFFFFFF) == (kMagenta & 0xFFFFFF);
}

// The margins are uneven: two rows at the top (0, 1) and four at the bottom (484 to 487), two
// columns at the left (0, 1) and three at the right (722 to 724). That leaves columns 2 to 721 and
// rows 2 to 483 as the panel, 720 by 482 pixels.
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

// In each corner the key colour eats two pixels of the panel's first row and one of its second,
// and none of the third. At the top left, row 2 keeps columns 2 and 3 magenta and row 3 keeps only
// column 2. The right side mirrors this at columns 721 and 720, and the bottom mirrors it at rows
// 483, 482 and 481.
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

// Every pixel is either exactly the key colour or is checked for a pink tint of red above 200,
// blue above 200 and green below 120. The key pixels are then counted against the margins and
// corners alone.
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

// Each rectangle is x, y, width, height. QRect::bottom and right are the last pixel inside, so the
// inclusive loops cover exactly width times height pixels. A face counts as drawn when it holds at
// least two colours; a single flat colour means nothing was painted there.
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

// For each control of the design layout, skin::controlRect gives the rectangle the skin draws it
// in. A control with a face must have a rectangle, and every non-empty rectangle must equal the
// design's twips converted by twipsToPixels. The names are collected so the last loop can require
// that every control the skin draws exists in the design.
TEST(SkinTest, EachFaceAndFrameLiesWhereTheMainWindowPutsItsControl) {
  // The background is drawn apart from the window's design, as a bitmap would be: a control moved
  // in the design must take its face along.
  const auto pixels = [](double twips) { return static_cast<double>(twipsToPixels(twips)); };
  std::set<QString> placed;
  for (const ControlDesign& c : designLayout().controls) {
    const QString name = QString::fromStdString(c.name);
    const QRectF place = skin::controlRect(name);
    skin::Face face;
    if (skin::faceOf(name, &face)) EXPECT_FALSE(place.isEmpty()) << c.name << " has no place";
    if (place.isEmpty()) continue;
    placed.insert(name);
    ASSERT_TRUE(c.left && c.top && c.width && c.height) << c.name;
    EXPECT_EQ(place, QRectF(pixels(*c.left), pixels(*c.top), pixels(*c.width), pixels(*c.height)))
        << c.name;
  }
  for (const QString& name : skin::drawnControls())
    EXPECT_TRUE(placed.count(name)) << name.toStdString() << " is no control of the main window";
}

// The mask is built from the background. The probes walk from the margin (0,0) through the two
// corner pixels of row 2 to the first shown ones, (4,2) and (3,3). Along row 240, column 721 is
// the last shown pixel and 722 the first margin; row 484 is the first bottom margin row.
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

// Each holder's picture must have the size of the control that shows it. ASSERT_NE stops at the
// first key-coloured pixel, so one bad picture does not flood the output. Holder imgButtonData(5)
// is absent from the cases and must give a null image.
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

// The bare face is cut from the background at the fourth face rectangle checked above. Both images
// are converted to one format first, so only the pixel values decide the comparison.
TEST(SkinTest, AHoverPictureDiffersFromTheSkinUnderIt) {
  // The lit face must be visible against the bare face it replaces.
  const QImage lit = skin::holderPicture("imgButtonData(2)");
  const QImage bare = skin::background().copy(243, 29, 60, 60);
  EXPECT_NE(lit.convertToFormat(QImage::Format_RGB32), bare.convertToFormat(QImage::Format_RGB32));
}

// The hand picture is 32 by 32; its pixel (6,1) is opaque and its corner (0,0) transparent. The
// cursor made from it has its hot spot at (6,0), the top of column 6.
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

// Every picture of the skin that carries text or glyphs, by a name of its own.
std::vector<std::pair<QString, QImage>> everySkinPicture() {
  // The names become PNG file names in the child and lookup keys in the parent, so both sides
  // build this same list. The options window's two pictures are prefixed with "frmOptions." so
  // they cannot clash with a main-window holder.
  std::vector<std::pair<QString, QImage>> pictures = {{"background", skin::background()}};
  for (const char* holder :
       {"imgButtonData(0)", "imgButtonData(1)", "imgButtonData(2)", "imgButtonData(3)",
        "imgButtonData(4)", "imgButtonData(6)", "imgMenuData(0)", "imgMenuData(1)",
        "imgMenuData(2)", "imgConvertData", "imgBrowseLight", "imgBrowseDark", "imgMinLight",
        "imgExitLight", "imgHelpLight"})
    pictures.emplace_back(holder, skin::holderPicture(holder));
  for (const char* holder : {"imgOKLight", "imgBackLight"})
    pictures.emplace_back(QString("frmOptions.") + holder, options::holderPicture(holder));
  return pictures;
}

// Runs in a child started with a screen of 120 dots per inch (see below); skipped otherwise. It
// writes every skin picture as a PNG into the folder the parent names.
TEST(SkinPictures, ChildAt120DotsPerInch) {
  // Only the parent test below sets this variable; in an ordinary run the test skips and passes.
  const char* folder = std::getenv("QUORLIN_TEST_SKIN_FOLDER");
  if (!folder) GTEST_SKIP() << "runs only as the child below";
  // Guards the child's premise: if the screen did not come up at 120 dots per inch, the comparison
  // in the parent would prove nothing.
  ASSERT_DOUBLE_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 120.0);
  for (const auto& [name, picture] : everySkinPicture())
    ASSERT_TRUE(picture.save(QString(folder) + "/" + name + ".png")) << name.toStdString();
}

// The parent must itself run at 96 dots per inch. The child saves its pictures into a fresh
// folder, and each saved PNG is loaded back and compared pixel by pixel. Both sides are converted
// to RGB32 because a PNG may load in another format. Differing pixels are counted rather than
// asserted one by one, so a failure reports a single total per picture.
TEST(SkinPictures, AreTheSameAt96And120DotsPerInch) {
  ASSERT_DOUBLE_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
  TempFolder folder;
  const ChildRun child =
      runTestAt120Dpi("SkinPictures.ChildAt120DotsPerInch",
                      {{"QUORLIN_TEST_SKIN_FOLDER", QString::fromStdString(folder.path())}});
  ASSERT_TRUE(child.passed()) << child.output.toStdString();

  for (const auto& [name, picture] : everySkinPicture()) {
    const QImage at120(QString::fromStdString(folder.path()) + "/" + name + ".png");
    ASSERT_FALSE(at120.isNull()) << name.toStdString();
    const QImage at96 = picture.convertToFormat(QImage::Format_RGB32);
    const QImage other = at120.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(other.size(), at96.size()) << name.toStdString();
    int differing = 0;
    for (int y = 0; y < at96.height(); ++y)
      for (int x = 0; x < at96.width(); ++x) differing += at96.pixel(x, y) != other.pixel(x, y);
    EXPECT_EQ(differing, 0) << name.toStdString() << " differs at 120 dots per inch";
  }
}

// Each caption lies in the 16 rows above its field. It is found if any pixel over the field's
// width differs from the surface colour. The 12 columns right of the field must be bare surface,
// cut at column 720. For Output Format this checks rows 164 to 179, ink in columns 488 to 694 and
// bare columns 695 to 706.
TEST(SkinTest, EachFieldCaptionEndsWithinItsFieldsWidth) {
  // Left and top of each field, its width, in pixels: the caption stands in the 16 rows above.
  const struct {
    const char* caption;
    int left, top, width;
  } fields[] = {{"Output Format", 488, 180, 207},
                {"Bitrate (kbps)", 488, 226, 93},
                {"Sample Rate (Hz)", 606, 226, 89},
                {"Channels", 488, 270, 207},
                {"Output Folder", 490, 316, 149}};
  const QImage& bg = skin::background();
  const QRgb surface = skin::palette::kSurface.rgb();
  for (const auto& f : fields) {
    bool inked = false;
    for (int y = f.top - 16; y < f.top; ++y) {
      for (int x = f.left; x < f.left + f.width; ++x) inked |= bg.pixel(x, y) != surface;
      // Right of the field, up to the next caption or the panel's edge, the surface is bare.
      for (int x = f.left + f.width; x < std::min(f.left + f.width + 12, 720); ++x)
        EXPECT_EQ(bg.pixel(x, y), surface)
            << f.caption << " runs past its field at " << x << "," << y;
    }
    EXPECT_TRUE(inked) << f.caption << " is missing";
  }
}

}  // namespace
