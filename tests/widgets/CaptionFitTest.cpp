// Fonts for captions that must fit their labels in bold: the font kept when it fits, another face
// or a smaller size when it does not, and everything else left as it was.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "widgets/CaptionFit.h"
#include "widgets/DesignFont.h"

namespace {

double boldWidth(QFont font, const QString& text) {
  font.setBold(true);
  return QFontMetricsF(font).horizontalAdvance(text);
}

TEST(CaptionFit, EveryCaptionFitsInBoldAndOnlyFaceOrSizeChange) {
  const QFont design = designFont(8.25, false, true);
  const QStringList captions{"Feedback", "Feed"};
  const double widest = boldWidth(design, "Feedback");
  const struct {
    const char* what;
    int width;
    bool keptAsItIs;
  } cases[] = {
      {"room to spare: the font as it is", int(widest) + 10, true},
      {"a few pixels short", int(widest) - 4, false},
      {"far too narrow for any face at the design's size", int(widest / 2), false},
  };
  for (const auto& c : cases) {
    const QFont fitted = fontFittingBold(design, captions, c.width);
    for (const QString& caption : captions)
      EXPECT_LE(boldWidth(fitted, caption), c.width) << c.what;
    if (c.keptAsItIs) EXPECT_EQ(fitted, design) << c.what;
    EXPECT_FALSE(fitted.bold()) << c.what << ": the weight is the caller's";
    EXPECT_TRUE(fitted.underline()) << c.what;
    EXPECT_GE(fitted.pointSizeF(), 1.0) << c.what;
    EXPECT_LE(fitted.pointSizeF(), 8.25) << c.what;
    // Fitted again with room to spare (a larger label, or a smaller size after rescaling), the
    // design's font comes back.
    EXPECT_EQ(fontFittingBold(fitted, captions, int(widest) + 10).families(), design.families())
        << c.what;
  }
}

}  // namespace
