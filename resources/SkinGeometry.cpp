#include "resources/SkinGeometry.h"

namespace skin {
namespace {

struct Place {
  const char* control;
  int left, top, width, height;
};

// The toolbar, the minimise and exit buttons, the list of files, the Convert button and the
// progress bar's track.
constexpr Place kPlaces[] = {
    {"imgToolbar(0)", 23, 30, 48, 57},  {"imgToolbar(6)", 86, 29, 68, 60},
    {"imgToolbar(1)", 173, 29, 60, 60}, {"imgToolbar(2)", 243, 29, 60, 60},
    {"imgToolbar(3)", 317, 29, 60, 60}, {"imgToolbar(4)", 378, 29, 60, 60},
    {"imgMin", 683, 8, 13, 13},         {"imgExit", 702, 8, 13, 13},
    {"LV", 17, 148, 455, 274},          {"imgConvert", 502, 359, 187, 91},
    {"imgPB", 113, 435, 361, 13},
};

}  // namespace

QRectF controlRect(const QString& name) {
  for (const Place& p : kPlaces)
    if (name == QLatin1String(p.control)) return QRectF(p.left, p.top, p.width, p.height);
  return {};
}

std::vector<QString> drawnControls() {
  std::vector<QString> names;
  for (const Place& p : kPlaces) names.push_back(QString::fromLatin1(p.control));
  return names;
}

}  // namespace skin
