#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {
namespace {

constexpr float kTwipsPerInch = 1440.0f;
constexpr float kDefault = 15.0f;

float twipsPerPixel(qreal dotsPerInch) {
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

}  // namespace platform
