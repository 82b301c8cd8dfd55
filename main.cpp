#include <QApplication>

#include "mainwindow/frmMain.h"
#include "platform/DesktopShell.h"
#include "platform/MessageBox.h"
#include "platform/MessageLoop.h"
#include "platform/QtMessageBoxes.h"
#include "platform/QtMessageLoop.h"
#include "platform/QtSystemDialogs.h"
#include "platform/QtTerminationSignals.h"
#include "platform/Shell.h"
#include "platform/SystemDialogs.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quorlin");

  // The window system's answers to the program's platform calls.
  platform::QtMessageLoop messageLoop;
  platform::QtMessageBoxes messageBoxes;
  platform::QtSystemDialogs systemDialogs;
  platform::DesktopShell shell;
  platform::setMessageLoop(&messageLoop);
  platform::setMessageBoxes(&messageBoxes);
  platform::setSystemDialogs(&systemDialogs);
  platform::setShell(&shell);
  frmMain::setProcessEnd(&frmMain::endProcessAtOnce);  // even in the middle of a run

  frmMain window;
  // SIGTERM, SIGINT and SIGHUP (a logout, kill, Ctrl+C) close the window as the window system's
  // close does: the temporary files go and the process ends, in the middle of a run or with a
  // message box open too. One that the program was started with ignored (nohup, a background job
  // of a script) stays ignored.
  platform::QtTerminationSignals termination([&window] { window.close(); });
  if (!window.Form_Load()) return 0;  // another instance runs: end without a window
  window.show();
  return app.exec();
}
