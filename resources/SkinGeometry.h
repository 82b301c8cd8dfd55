// Where the skin draws on the background for the main window's controls, in pixels: the places
// of those controls as the main window lays them out at 15 twips to the pixel. The picture is the
// skin's own, like a bitmap drawn for the window; a test holds the places to the window's design.
#pragma once

#include <QRectF>
#include <QString>
#include <vector>

namespace skin {

// The control's rectangle on the background in whole pixels; an empty rectangle for a control the
// skin draws nothing for.
QRectF controlRect(const QString& name);

// The controls the skin draws a face or a frame for, in the order they are drawn.
std::vector<QString> drawnControls();

}  // namespace skin
