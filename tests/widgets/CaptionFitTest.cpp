// Fonts for captions that must fit their labels: the font kept when it fits, drawn narrower or
// smaller when it does not, and everything else left as it was.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "widgets/CaptionFit.h"
#include "widgets/DesignFont.h"

namespace {

double widthOf(const QFont& font, const QString& text) {
  return QFontMetricsF(font).horizontalAdvance(text);
}

TEST(CaptionFit, EveryCaptionFitsAndOnlyWidthOrSizeChange) {
  const QFont design = designFont(8.25, true, true);
  const QStringList captions{"Feedback", "Feed"};
  const double widest = widthOf(design, "Feedback");
  const struct {
    const char* what;
    int width;
    bool keptAsItIs;
  } cases[] = {
      {"room to spare: the font as it is", int(widest) + 10, true},
      {"a few pixels short: narrower", int(widest) - 4, false},
      {"far too narrow for any stretch: smaller", int(widest / 2), false},
  };
  for (const auto& c : cases) {
    const QFont fitted = fontFitting(design, captions, c.width);
    for (const QString& caption : captions) EXPECT_LE(widthOf(fitted, caption), c.width) << c.what;
    if (c.keptAsItIs) EXPECT_EQ(fitted, design) << c.what;
    EXPECT_EQ(fitted.family(), design.family()) << c.what;
    EXPECT_TRUE(fitted.bold()) << c.what;
    EXPECT_TRUE(fitted.underline()) << c.what;
    EXPECT_GE(fitted.pointSizeF(), 1.0) << c.what;
    EXPECT_LE(fitted.pointSizeF(), 8.25) << c.what;
    // Fitted again with room to spare (a wider label, or a smaller size after rescaling), the
    // design's own width comes back.
    EXPECT_EQ(fontFitting(fitted, captions, int(widest) + 10).stretch(), design.stretch())
        << c.what;
  }
  // A few pixels short costs width, not size.
  EXPECT_DOUBLE_EQ(fontFitting(design, captions, int(widest) - 4).pointSizeF(), 8.25);
}

}  // namespace
