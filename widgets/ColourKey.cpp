#include "widgets/ColourKey.h"

#include <QBitmap>
#include <QWidget>

namespace {

QRgb rgbOf(int32_t key) { return qRgb(key & 0xFF, (key >> 8) & 0xFF, (key >> 16) & 0xFF); }

}  // namespace

QRegion colourKeyRegion(const QImage& picture, int32_t key, const QSize& windowSize) {
  const QRegion window(QRect(QPoint(0, 0), windowSize));
  if (picture.isNull()) return window;
  const QRgb colour = rgbOf(key);
  // Set bits mark the key colour's pixels.
  const QRegion keyPixels(QBitmap::fromImage(
      picture.convertToFormat(QImage::Format_RGB32).createMaskFromColor(colour, Qt::MaskOutColor)));
  return window.subtracted(keyPixels);
}

QImage withKeySeeThrough(const QImage& picture, int32_t key) {
  const QRgb colour = rgbOf(key) & 0xFFFFFF;
  QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < keyed.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < keyed.width(); ++x)
      line[x] = (line[x] & 0xFFFFFF) == colour ? qRgba(0, 0, 0, 0) : (line[x] | 0xFF000000);
  }
  return keyed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void applyColourKey(QWidget& window, const QImage& face, int32_t key) {
  const QRegion shown = colourKeyRegion(face, key, window.size());
  // Qt hands the shape to the window system at once, also for a window already on screen. The
  // window is not mapped again for it: a window manager that sees the window go and come back
  // at once may keep it withdrawn.
  if (shown == QRegion(window.rect()))
    window.clearMask();
  else
    window.setMask(shown);
}
