// The faces of the skin's buttons: each glyph with its caption, drawn into a box, so that the
// background and the hover pictures carry the very same face.
#pragma once

#include <QRectF>

class QPainter;
class QString;

namespace skin {

enum class Face {
  AddFile,
  AddFolder,
  Remove,
  Options,
  Help,
  Exit,
  Minimise,
  Close,
  Convert,
};

// Draws the face into box. lit draws the brighter variant (the Convert face only).
void drawFace(QPainter& painter, Face face, const QRectF& box, bool lit = false);

// The face of a control of that design name; false when it has none.
bool faceOf(const QString& control, Face* face);

}  // namespace skin
