/*
 * Converts the primary screen's logical resolution into twips per pixel and into a whole
 * dots-per-inch value, with 96-dpi figures when no screen or application is there.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {
namespace {

constexpr float kTwipsPerInch = 1440.0f;
constexpr float kDefault = 15.0f;

float twipsPerPixel(qreal dotsPerInch) {
  // A zero or negative resolution also gives 15, so the division never goes by zero; 120 dpi gives
  // 1440 / 120 = 12.
  return dotsPerInch > 0 ? static_cast<float>(kTwipsPerInch / dotsPerInch) : kDefault;
}

}  // namespace

float twipsPerPixelX() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? twipsPerPixel(screen->logicalDotsPerInchX()) : kDefault;
}

float twipsPerPixelY() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? twipsPerPixel(screen->logicalDotsPerInchY()) : kDefault;
}

int screenLogPixelsY() {
  constexpr int kDefaultDpi = 96;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return kDefaultDpi;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return kDefaultDpi;
  const long dpi = std::lround(screen->logicalDotsPerInchY());
  return dpi > 0 ? int(dpi) : kDefaultDpi;
}

}  // namespace platform
