/*
 * Supplies the options window's Tahoma font. On the first call it registers fallback families when
 * the machine has neither Tahoma nor any substitute for it.
 */
#include "options/OptionsFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace options {
namespace {

constexpr char kFamily[] = "Tahoma";

void substituteWhenMissing() {
  // The static initialiser makes the check run only on the first call.
  static const bool done = [] {
    if (!QFontDatabase::hasFamily(kFamily) && QFont::substitutes(kFamily).isEmpty()) {
      QFont::insertSubstitutions(
          kFamily, {"DejaVu Sans Condensed", "DejaVu Sans", "Liberation Sans", "Sans Serif"});
    }
    return true;
  }();
  (void)done;
}

}  // namespace

QFont tahoma(double points) {
  substituteWhenMissing();
  QFont font(kFamily);
  font.setPointSizeF(points);
  return font;
}

}  // namespace options
