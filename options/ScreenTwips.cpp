#include "options/ScreenTwips.h"

#include <QGuiApplication>
#include <QScreen>

namespace options {

TwipsPerPixel screenTwipsPerPixel() {
  TwipsPerPixel tpp;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return tpp;
  if (screen->logicalDotsPerInchX() > 0) tpp.x = 1440.0 / screen->logicalDotsPerInchX();
  if (screen->logicalDotsPerInchY() > 0) tpp.y = 1440.0 / screen->logicalDotsPerInchY();
  return tpp;
}

}  // namespace options
