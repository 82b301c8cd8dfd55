#include <QApplication>

#include "mainwindow/frmMain.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quorlin");
  frmMain window;
  window.show();
  window.applyColourKey();
  return app.exec();
}
