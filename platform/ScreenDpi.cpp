/*
 * Reads the primary screen's vertical logical resolution, giving 96 when there is no GUI
 * application, no screen, or a rounded value of zero or less.
 */
#include "platform/ScreenDpi.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform {

int screenLogPixelsY() {
  constexpr int kDefaultDpi = 96;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return kDefaultDpi;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return kDefaultDpi;
  const long dpi = std::lround(screen->logicalDotsPerInchY());
  return dpi > 0 ? int(dpi) : kDefaultDpi;
}

}  // namespace platform
