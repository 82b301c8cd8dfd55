// The options window's pictures, drawn by code: its icon and the pictures of its holders.
#pragma once

#include <QImage>
#include <QString>

namespace options {

// 32 x 32: three slider bars in white on the skin's accent colour.
QImage windowIcon();

// The picture kept by the holder of that design name: "imgOKLight" and "imgBackLight" are the lit
// looks of the hidden OK and Back picture buttons (58 x 18, their size); "imgButtonLight",
// "imgButton" and "imgExitLight" are the skin's pictures of those names. A null image for other
// names.
QImage holderPicture(const QString& holder);

}  // namespace options
