#include "resources/SkinGeometry.h"

#include "widgets/ControlTable.h"

namespace skin {

QRectF controlRect(const QString& name) {
  for (const auto& c : designLayout().controls) {
    if (QString::fromStdString(c.name) != name || !c.left || !c.top || !c.width || !c.height)
      continue;
    return QRectF(twipsToPixels(*c.left), twipsToPixels(*c.top), twipsToPixels(*c.width),
                  twipsToPixels(*c.height));
  }
  return {};
}

}  // namespace skin
