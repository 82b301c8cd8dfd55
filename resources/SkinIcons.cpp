#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "resources/Skin.h"
#include "resources/SkinPalette.h"

namespace skin {
namespace {

namespace pal = skin::palette;

}  // namespace

QImage progressPicture() {
  QImage image(1, 15, QImage::Format_RGB32);
  QLinearGradient fill(0, 0, 0, 15);
  fill.setColorAt(0.0, pal::kAccentLit.lighter(115));
  fill.setColorAt(0.5, pal::kAccent);
  fill.setColorAt(1.0, pal::kAccentDark);
  QPainter p(&image);
  p.fillRect(image.rect(), fill);
  return image;
}

QImage iconPicture(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(size / 32.0, size / 32.0);
  QLinearGradient fill(0, 0, 0, 32);
  fill.setColorAt(0.0, pal::kAccentLit);
  fill.setColorAt(1.0, pal::kAccentDark);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
  // A stylised waveform: bars of different heights.
  static const double heights[] = {6, 12, 18, 11, 22, 14, 8};
  p.setBrush(Qt::white);
  const double bar = 2.4, gap = 1.4;
  const double total = 7 * bar + 6 * gap;
  double x = 16 - total / 2;
  for (double h : heights) {
    p.drawRoundedRect(QRectF(x, 16 - h / 2, bar, h), bar / 2, bar / 2);
    x += bar + gap;
  }
  return image;
}

QIcon programIcon() {
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(iconPicture(32)));
  icon.addPixmap(QPixmap::fromImage(iconPicture(256)));
  return icon;
}

QImage handPicture() {
  QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // Hard pixels: a cursor is shown at 1:1 and reads best without smoothing.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(Qt::black, 1.0));
  p.setBrush(Qt::white);
  // The three folded fingers, then the palm, then the thumb and the index finger, whose tip is
  // the hot spot at column 6, row 0.
  p.drawRoundedRect(QRect(8, 8, 4, 8), 2, 2);
  p.drawRoundedRect(QRect(12, 9, 4, 8), 2, 2);
  p.drawRoundedRect(QRect(16, 10, 4, 8), 2, 2);
  p.drawRoundedRect(QRect(4, 13, 16, 10), 3, 3);
  QPolygon thumb({QPoint(5, 20), QPoint(1, 14), QPoint(2, 12), QPoint(4, 12), QPoint(6, 15)});
  p.drawPolygon(thumb);
  p.drawRoundedRect(QRect(4, 0, 4, 16), 2, 2);
  p.setPen(Qt::NoPen);
  p.drawRect(QRect(5, 13, 3, 4));  // joins the finger to the palm without a line
  p.setPen(QPen(Qt::black, 1.0));
  p.setBrush(Qt::white);
  p.drawRect(QRect(7, 23, 10, 4));  // the cuff
  return image;
}

QCursor handCursor() { return QCursor(QPixmap::fromImage(handPicture()), 6, 0); }

}  // namespace skin
