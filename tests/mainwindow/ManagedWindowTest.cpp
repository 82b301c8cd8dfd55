// Dragging both windows under a window manager (openbox on Xvfb, started by with_openbox.sh): the
// manager's own move carries the window while the button is held and lets go of it on release.
// The pointer is driven by xdotool, so the X server and the manager see a person's drag.
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "ChromeWindow.h"
#include "options/frmOptions.h"

namespace {

class ManagedWindow : public ChromeWindowTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb" || !std::getenv("QUORLIN_WINDOW_MANAGER"))
      GTEST_SKIP() << "needs an X server with a window manager";
  }

  // Three drags in a row by a point of the window's own area. Each moves the window with the
  // pointer, and once the button is up the window stays put wherever the pointer goes.
  static void dragThreeTimes(QWidget& window, QPoint grip) {
    const QPoint by(60, 40);
    for (int drag = 1; drag <= 3; ++drag) {
      SCOPED_TRACE(testing::Message() << "drag " << drag);
      const QPoint start = onScreen(window.winId());
      const QPoint from = start + grip;
      // A person's drag: many small quick moves, so that several reach the window before the
      // window manager takes the pointer.
      QStringList moves = at(from) + QStringList{"mousedown", "1", "sleep", "0.2"};
      for (int step = 1; step <= 20; ++step)
        moves += at(from + by * step / 20) + QStringList{"sleep", "0.01"};
      moves += QStringList{"sleep", "0.2", "mouseup", "1"};
      xdotool(moves);
      QTest::qWait(300);
      // The window manager's move starts where the pointer is when it is asked for, a step or
      // two into the drag.
      const QPoint dropped = onScreen(window.winId());
      const QPoint moved = dropped - start;
      EXPECT_TRUE(moved.x() > by.x() / 2 && moved.x() <= by.x() && moved.y() > by.y() / 2 &&
                  moved.y() <= by.y())
          << "moved by " << moved.x() << "," << moved.y();

      xdotool(at(from + QPoint(-150, 200)));
      EXPECT_EQ(onScreen(window.winId()), dropped) << "the window follows the bare pointer";
      xdotool(at(from + QPoint(250, -120)));
      EXPECT_EQ(onScreen(window.winId()), dropped) << "the window follows the bare pointer";
    }
  }
};

TEST_F(ManagedWindow, TheMainWindowMovesWithEachDragAndStaysPutAfterTheRelease) {
  frmMain& w = showKeyed();
  dragThreeTimes(w, bareSkin());
}

TEST_F(ManagedWindow, TheOptionsWindowIsItsOwnersDialogAndDragsLikeTheMainWindow) {
  frmMain& w = show();
  frmOptions options(&w);
  options.Form_Load({15, 15});
  options.move(w.pos() + QPoint(100, 100));
  options.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&options));
  QTest::qWait(200);
  // The window manager learns whose dialog it is, to keep it over its owner.
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(options.winId()), "WM_TRANSIENT_FOR"});
  ASSERT_TRUE(xprop.waitForFinished(10000));
  const QString transientFor = QString::fromUtf8(xprop.readAllStandardOutput());
  EXPECT_TRUE(transientFor.contains(QString::number(w.winId(), 16)))
      << transientFor.toStdString() << " main window 0x" << std::hex << w.winId();
  // The window's own area, left of the check box's row where no control lies.
  ASSERT_EQ(options.childAt(QPoint(10, 60)), nullptr);
  dragThreeTimes(options, QPoint(10, 60));
}

}  // namespace
