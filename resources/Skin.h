// Quorlin's skin: the main window's background, the hover pictures of its buttons, the progress
// picture, the program's icon and the hand cursor, all drawn by code (colours in SkinPalette.h).
#pragma once

#include <QBitmap>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QRgb>
#include <QString>

namespace skin {

// The colour the window shows as transparent.
inline constexpr QRgb kKeyColour = qRgb(255, 0, 255);

// 725 x 488 pixels: the panel with every button's face, its top 2 rows, bottom 4 rows, left 2 and
// right 3 columns in the key colour, and each corner cut by two more pixels in the first visible
// row and one more in the second.
const QImage& background();

// True for the pixels of the background that carry the key colour.
bool isKeyPixel(int x, int y);

// The hover (or pressed) picture kept by the holder of that design name ("imgButtonData(6)",
// "imgConvertData", "imgBrowseDark", ...), at the holder's size; a null image for other names.
QImage holderPicture(const QString& holder);

// The 1 x 15 picture that the progress bar stretches.
QImage progressPicture();

// The program's icon, 32 x 32 and 256 x 256.
QImage iconPicture(int size);
QIcon programIcon();

// A pointing hand of 32 x 32 pixels with its hot spot at the fingertip, column 6, row 0.
QImage handPicture();
QCursor handCursor();

// The mask that hides the key colour's pixels of a picture (set bits: shown).
QBitmap colourKeyMask(const QImage& picture);

}  // namespace skin
