/*
 * Shapes a window: the whole window rectangle minus the picture's pixels of the key colour, or the
 * whole rectangle when there is no picture.
 */
#include "mainwindow/ColourKey.h"

#include <QBitmap>

QRegion colourKeyRegion(const QImage& picture, int32_t key, const QSize& windowSize) {
  const QRegion window(QRect(QPoint(0, 0), windowSize));
  if (picture.isNull()) return window;
  // The key's low byte is red, then green, then blue.
  const QRgb colour = qRgb(key & 0xFF, (key >> 8) & 0xFF, (key >> 16) & 0xFF);
  // Set bits mark the key colour's pixels.
  const QRegion keyPixels(QBitmap::fromImage(
      picture.convertToFormat(QImage::Format_RGB32).createMaskFromColor(colour, Qt::MaskOutColor)));
  return window.subtracted(keyPixels);
}
