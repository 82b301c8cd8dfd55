// The rescaling rule over a layout: the factors, the order, the twice-scaled output-folder font and
// the values a control lacks.
#include <gtest/gtest.h>

#include "mainwindow/ControlTable.h"
#include "mainwindow/Rescale.h"

namespace {

// Figures are in twips and points, with distinct left and top values, so each axis's factor shows.
// Geometry fields are optional, as the dereferences and truth tests show.
WindowDesign sample() {
  WindowDesign w;
  w.width = 10830;
  w.height = 7260;
  w.controls.push_back({.name = "lbl",
                        .kind = ControlKind::Label,
                        .left = 300,
                        .top = 600,
                        .width = 1500,
                        .height = 900,
                        .fontSize = 9});
  // A text box, whose font the rule scales twice.
  w.controls.push_back({.name = "txtPath",
                        .kind = ControlKind::TextBox,
                        .left = 150,
                        .top = 150,
                        .width = 1500,
                        .height = 345,
                        .fontSize = 9});
  // Hidden and without a font, so both the hidden case and the missing font size are covered.
  w.controls.push_back({.name = "img",
                        .kind = ControlKind::PictureButton,
                        .left = 1500,
                        .top = 1500,
                        .width = 1500,
                        .height = 1500,
                        .shown = false});
  // Column widths are horizontal values and take the x factor.
  w.controls.push_back({.name = "lv",
                        .kind = ControlKind::ListView,
                        .left = 0,
                        .top = 0,
                        .width = 1500,
                        .height = 1500,
                        .columnWidths = {1500, 300}});
  // A timer has no geometry or font, only an interval.
  w.controls.push_back({.name = "Timer1", .kind = ControlKind::Timer, .intervalMs = 100});
  return w;
}

// Takes the first control with that name. An unknown name throws out_of_range, so a renamed
// control fails the test instead of reading past the list.
const ControlDesign& named(const WindowDesign& w, const std::string& name) {
  for (const auto& c : w.controls)
    if (c.name == name) return c;
  throw std::out_of_range(name);
}

TEST(Rescale, At96DotsPerInchNothingChanges) {
  WindowDesign w = sample();
  // A figure of 15 means a factor of 15/15, one, on both axes.
  rescaleLayout(w, 15, 15);
  const WindowDesign design = sample();
  EXPECT_EQ(w.width, design.width);
  EXPECT_EQ(w.height, design.height);
  // Compared index by index, which holds only if rescaling keeps the controls' count and order.
  for (size_t i = 0; i < w.controls.size(); ++i) {
    const auto &a = w.controls[i], &b = design.controls[i];
    EXPECT_EQ(a.left, b.left) << a.name;
    EXPECT_EQ(a.top, b.top) << a.name;
    EXPECT_EQ(a.width, b.width) << a.name;
    EXPECT_EQ(a.height, b.height) << a.name;
    EXPECT_EQ(a.fontSize, b.fontSize) << a.name;
    EXPECT_EQ(a.columnWidths, b.columnWidths) << a.name;
  }
}

TEST(Rescale, At120DotsPerInchTwipsAndPointsShrinkByTwelveFifteenths) {
  WindowDesign w = sample();
  rescaleLayout(w, 12, 12);
  const auto& label = named(w, "lbl");
  EXPECT_FLOAT_EQ(*label.width, 1200);
  EXPECT_FLOAT_EQ(*label.fontSize, 7.2f);
  // Computed as 9 × 0.8 × 0.8, a float product, hence the tolerance.
  EXPECT_NEAR(*named(w, "txtPath").fontSize, 5.76, 1e-5) << "9 x 12/15 x 12/15";
  EXPECT_FLOAT_EQ(*named(w, "txtPath").width, 1200) << "only the font is scaled twice";
  EXPECT_FLOAT_EQ(*named(w, "img").left, 1200) << "hidden controls too";
  // 10830 × 12/15 = 8664.
  EXPECT_FLOAT_EQ(w.width, 8664);
}

// Distinct horizontal and vertical figures show which factor each value takes.
TEST(Rescale, HorizontalValuesTakeXAndVerticalValuesTakeY) {
  WindowDesign w = sample();
  // The x factor is 10/15 and the y factor 30/15: 10830 × 2/3 = 7220 and 7260 × 2 = 14520.
  rescaleLayout(w, 10, 30);  // x 2/3, y 2
  EXPECT_FLOAT_EQ(w.width, 7220);
  EXPECT_FLOAT_EQ(w.height, 14520);
  const auto& label = named(w, "lbl");
  EXPECT_FLOAT_EQ(*label.left, 200);
  EXPECT_FLOAT_EQ(*label.top, 1200);
  EXPECT_FLOAT_EQ(*label.width, 1000);
  EXPECT_FLOAT_EQ(*label.height, 1800);
  EXPECT_FLOAT_EQ(*label.fontSize, 6) << "fonts follow the horizontal figure";
  EXPECT_FLOAT_EQ(*named(w, "txtPath").fontSize, 12) << "9 x 2 (vertical), then x 2/3";
  // Computed as 1500 × 2/3 = 1000 and 300 × 2/3 = 200.
  EXPECT_EQ(named(w, "lv").columnWidths, (std::vector<double>{1000, 200}));
}

TEST(Rescale, ValuesAControlLacksStayEmptyAndTheOthersAreStillScaled) {
  WindowDesign w = sample();
  rescaleLayout(w, 12, 12);
  const auto& timer = named(w, "Timer1");
  // Values absent before stay absent afterwards.
  EXPECT_FALSE(timer.left || timer.top || timer.width || timer.height || timer.fontSize);
  const auto& picture = named(w, "img");
  EXPECT_FALSE(picture.fontSize);
  EXPECT_FLOAT_EQ(*picture.height, 1200);
}

TEST(Rescale, TheMainWindowsDesignKeepsItsPixelsAt120DotsPerInch) {
  WindowDesign w = designLayout();
  rescaleLayout(w, 12, 12);
  // The whole window converts to 722 by 484 pixels at the figure 12.
  EXPECT_EQ(twipsToPixels(w.width, 12), 722);
  EXPECT_EQ(twipsToPixels(w.height, 12), 484);
  for (size_t i = 0; i < w.controls.size(); ++i) {
    const auto &a = w.controls[i], &b = designLayout().controls[i];
    // Controls without a width, such as timers, are skipped.
    if (!a.width) continue;
    // Each scaled control must land on the same pixel as the unscaled design converted with the
    // default figure.
    EXPECT_EQ(twipsToPixels(*a.left, 12), twipsToPixels(*b.left)) << a.name;
    EXPECT_EQ(twipsToPixels(*a.top, 12), twipsToPixels(*b.top)) << a.name;
    EXPECT_EQ(twipsToPixels(*a.width, 12), twipsToPixels(*b.width)) << a.name;
    EXPECT_EQ(twipsToPixels(*a.height, 12), twipsToPixels(*b.height)) << a.name;
  }
}

}  // namespace
