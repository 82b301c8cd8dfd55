// The colour key of a window: the part of the window that stays once the pixels of one colour in
// a picture of its face are made transparent.
#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>
#include <cstdint>

class QWidget;

// A colour value as the window system's colour keys hold it: red in the low byte, green in the
// second, blue in the third.
constexpr int32_t colourValue(int red, int green, int blue) {
  return int32_t((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

// The part of a window of windowSize that stays visible and takes the pointer, the picture drawn
// unscaled from the window's top-left corner: everything but the picture's pixels whose colour is
// key (a colourValue). Where the window is larger than the picture, the part beyond the picture
// stays too. A null picture leaves the whole window.
QRegion colourKeyRegion(const QImage& picture, int32_t key, const QSize& windowSize);

// The picture with an alpha channel in which the pixels whose colour is key (a colourValue) are
// fully transparent and every other pixel fully opaque.
QImage withKeySeeThrough(const QImage& picture, int32_t key);

// Cuts the pixels of the window's face (a picture drawn from its top-left corner) whose colour is
// key out of the window, for sight and for the pointer, through the window's mask. A face without
// such pixels inside the window leaves the window whole, without a mask.
void applyColourKey(QWidget& window, const QImage& face, int32_t key);
