/*
 * Paints the options window's icon and its lit button pictures with QPainter at run time, and
 * hands the other holder names to the skin. holderPicture looks pictures up by design name. Two
 * names get a freshly drawn lit button, three are passed to skin::holderPicture, and any other
 * name yields a null image.
 */
#include "options/OptionsPictures.h"

#include <QPainter>

#include "resources/Skin.h"
#include "resources/SkinPalette.h"
#include "widgets/DesignFont.h"

namespace options {
namespace {

namespace pal = skin::palette;

// A lit text button at the size of the hidden picture buttons.
QImage litButton(const QString& text) {
  // RGB32 has no alpha channel, so the surface colour fills the corners that the rounded rectangle
  // leaves uncovered.
  QImage image(58, 18, QImage::Format_RGB32);
  image.fill(pal::kSurface);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(pal::kMenuLit);
  p.drawRoundedRect(QRectF(0.5, 0.5, image.width() - 1, image.height() - 1), 3, 3);
  p.setPen(pal::kCaption);
  p.setFont(designPixelFont(10));
  p.drawText(QRectF(0, 0, image.width(), image.height()), Qt::AlignCenter, text);
  return image;
}

}  // namespace

QImage windowIcon() {
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(pal::kAccent);
  p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);

  // Three bars, each with its knob at another place.
  const double knobs[] = {20, 11, 17};
  for (int i = 0; i < 3; ++i) {
    // The bars sit at y = 9.5, 16 and 22.5 inside the 30-pixel rounded square, and each knob is
    // centred on its bar.
    const double y = 9.5 + i * 6.5;
    p.setPen(QPen(pal::kGlyph, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(7, y), QPointF(25, y));
    p.setPen(QPen(pal::kAccentDark, 1.2));
    p.setBrush(pal::kGlyph);
    p.drawEllipse(QPointF(knobs[i], y), 2.8, 2.8);
    p.setBrush(Qt::NoBrush);
  }
  return image;
}

QImage holderPicture(const QString& holder) {
  if (holder == QLatin1String("imgOKLight")) return litButton("OK");
  if (holder == QLatin1String("imgBackLight")) return litButton("Back");
  if (holder == QLatin1String("imgButtonLight") || holder == QLatin1String("imgButton") ||
      holder == QLatin1String("imgExitLight")) {
    return skin::holderPicture(holder);
  }
  // Every name not listed above gets a null image.
  return {};
}

}  // namespace options
