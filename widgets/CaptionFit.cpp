#include "widgets/CaptionFit.h"

#include <QFontDatabase>
#include <QFontMetricsF>

namespace {

// Sans-serif faces with Tahoma's look, from the widest to the narrowest.
const char* const kSimilarFaces[] = {"DejaVu Sans Condensed", "Nimbus Sans", "Liberation Sans",
                                     "Nimbus Sans Narrow", "Liberation Sans Narrow"};

bool fits(QFont font, const QStringList& captions, int width) {
  font.setBold(true);
  const QFontMetricsF metrics(font);
  for (const QString& caption : captions)
    if (metrics.horizontalAdvance(caption) > width) return false;
  return true;
}

}  // namespace

QFont fontFittingBold(const QFont& given, const QStringList& captions, int width) {
  // From the font's own family alone, so that a face that stood in for a narrower room (or a
  // larger size, before the rescaling for the screen) gives way again when the room allows.
  QFont font = given;
  font.setFamilies({given.family()});
  if (fits(font, captions, width)) return font;
  for (const char* face : kSimilarFaces) {
    if (!QFontDatabase::hasFamily(face)) continue;
    // The design's family stays first: the face stands in only where the machine lacks it.
    QFont other = font;
    other.setFamilies({font.family(), QString::fromLatin1(face)});
    if (fits(other, captions, width)) return other;
  }
  // No face fits at the design's size: a smaller size of the design's face, never below 1 point.
  QFont smaller = font;
  while (!fits(smaller, captions, width) && smaller.pointSizeF() * 0.95 >= 1.0)
    smaller.setPointSizeF(smaller.pointSizeF() * 0.95);
  return smaller;
}
