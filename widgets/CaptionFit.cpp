#include "widgets/CaptionFit.h"

#include <QFontMetricsF>

namespace {

// Narrower than this, a face stops looking like itself.
constexpr int kNarrowestStretch = 70;

bool fits(const QFont& font, const QStringList& captions, int width) {
  const QFontMetricsF metrics(font);
  for (const QString& caption : captions)
    if (metrics.horizontalAdvance(caption) > width) return false;
  return true;
}

}  // namespace

QFont fontFitting(const QFont& given, const QStringList& captions, int width) {
  // From the face's own width, so that a font narrowed for a tighter room (or a larger size,
  // before the rescaling for the screen) widens again when the room allows.
  QFont font = given;
  font.setStretch(QFont::AnyStretch);
  if (fits(font, captions, width)) return font;
  // Narrowed: the widest stretch that fits. A stretch is relative to a normal face, so a
  // condensed face (87 %) only narrows below its own.
  for (int stretch = 99; stretch >= kNarrowestStretch; --stretch) {
    font.setStretch(stretch);
    if (fits(font, captions, width)) return font;
  }
  // As narrow as it goes: a smaller size, never below 1 point.
  while (!fits(font, captions, width) && font.pointSizeF() * 0.95 >= 1.0)
    font.setPointSizeF(font.pointSizeF() * 0.95);
  return font;
}
