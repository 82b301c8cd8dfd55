// Where a control of the main window lies on the skin, in pixels at the design's 15 twips.
#pragma once

#include <QRectF>
#include <QString>

namespace skin {

// The control's design rectangle in whole pixels; an empty rectangle for an unknown name.
QRectF controlRect(const QString& name);

}  // namespace skin
