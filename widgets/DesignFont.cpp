/*
 * Builds Tahoma fonts by point or pixel size, first registering, once per process, a list of
 * substitute families for Tahoma when the font database has no such family.
 */
#include "widgets/DesignFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace {
constexpr char kFamily[] = "Tahoma";
}

void installDesignFontSubstitution() {
  // A function-local static is initialised once, thread-safely, so the substitutions are inserted
  // a single time.
  static const bool done = [] {
    if (!QFontDatabase::hasFamily(kFamily)) {
      // DejaVu Sans Condensed is close to Tahoma's width; the others are fallbacks.
      const QStringList similar{"DejaVu Sans Condensed", "DejaVu Sans", "Liberation Sans",
                                "Sans Serif"};
      QFont::insertSubstitutions(kFamily, similar);
    }
    return true;
  }();
  (void)done;
}

QFont designFont(double points, bool bold, bool underline) {
  installDesignFontSubstitution();
  QFont font(kFamily);
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setUnderline(underline);
  return font;
}

QFont designPixelFont(int pixels, bool bold) {
  installDesignFontSubstitution();
  QFont font(kFamily);
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}
