/*
 * Switches the application to Qt's Fusion style unless it already uses it; the window frame gets
 * nothing.
 */
#include "mainwindow/SkinModule.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

int SkinH_Attach() {
  if (QApplication::style() &&
      QApplication::style()->name().compare("fusion", Qt::CaseInsensitive) == 0)
    return 1;
  QStyle* style = QStyleFactory::create("Fusion");
  if (!style) return 0;
  QApplication::setStyle(style);  // the application takes ownership
  return 1;
}

int SkinH_Aero(QWidget*) { return 0; }
