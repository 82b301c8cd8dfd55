// Dragging both windows under a window manager (openbox on Xvfb, started by with_openbox.sh): the
// manager's own move carries the window while the button is held and lets go of it on release.
// The pointer is driven by xdotool, so the X server and the manager see a person's drag; each
// step waits until the window system has done what the next one needs, however loaded the
// machine is.
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <functional>

#include "ChromeWindow.h"
#include "PointerGrabs.h"
#include "WindowInput.h"
#include "XServer.h"
#include "options/frmOptions.h"

namespace {

// A window under all others that covers the screen, as a desktop does: a move of the bare
// pointer reaches a window of this process wherever it goes, unless another client holds the
// pointer.
class Desktop : public QWidget {
 public:
  Desktop() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint) {
    setGeometry(QGuiApplication::primaryScreen()->geometry());
  }
};

class ManagedWindow : public ChromeWindowTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb" || !std::getenv("QUORLIN_WINDOW_MANAGER"))
      GTEST_SKIP() << "needs an X server with a window manager";
    desktop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desktop, kShowDeadline));
    desktop.lower();
    xserver::sync();
  }

  // Moves the bare pointer and waits until the move has reached the window under it: no grab
  // holds the pointer then, so nothing carries a window along with it.
  void barePointerTo(QPoint global) {
    input.clear();
    xdotool(at(global));
    EXPECT_TRUE(waitUntil([&] { return input.bareMoveAt(global); }))
        << "the move reached the window under the pointer, not a grab";
  }

  // Three drags in a row by a point of the window's own area. Each moves the window with the
  // pointer, and once the button is up the window stays put wherever the pointer goes.
  void dragThreeTimes(QWidget& window, QPoint grip) {
    const QPoint by(60, 40);
    constexpr int steps = 20;
    // The moves that go with the press, quick as a person's: several reach the window before
    // the window manager can take the pointer.
    constexpr int first = 3;
    for (int drag = 1; drag <= 3; ++drag) {
      SCOPED_TRACE(testing::Message() << "drag " << drag);
      const QPoint start = onScreen(window.winId());
      const QPoint from = start + grip;
      PointerGrabs grabs(window.winId());
      input.clear();
      QStringList moves = at(from) + QStringList{"mousedown", "1"};
      for (int step = 1; step <= first; ++step) moves += at(from + by * step / steps);
      xdotool(moves);
      // The window asks the window manager to move it, which then holds the pointer.
      ASSERT_TRUE(waitUntil([&] { return grabs.taken() > 0; }))
          << "the window manager took the pointer; presses on the window: "
          << input.presses(window);
      moves.clear();
      for (int step = first + 1; step <= steps; ++step) moves += at(from + by * step / steps);
      moves += QStringList{"mouseup", "1"};
      xdotool(moves);
      ASSERT_TRUE(waitUntil([&] { return grabs.givenBack() > 0; }))
          << "the window manager let go of the pointer at the release";
      // The window manager's move starts where the pointer is when it is asked for, a step or
      // a few into the drag.
      const QPoint dropped = onScreen(window.winId());
      const QPoint moved = dropped - start;
      EXPECT_TRUE(moved.x() > by.x() / 2 && moved.x() <= by.x() && moved.y() > by.y() / 2 &&
                  moved.y() <= by.y())
          << "moved by " << moved.x() << "," << moved.y();

      barePointerTo(from + QPoint(-150, 200));
      EXPECT_EQ(onScreen(window.winId()), dropped) << "the window follows the bare pointer";
      barePointerTo(from + QPoint(250, -120));
      EXPECT_EQ(onScreen(window.winId()), dropped) << "the window follows the bare pointer";
    }
  }

  Desktop desktop;
  WindowInput input;
};

TEST_F(ManagedWindow, TheMainWindowMovesWithEachDragAndStaysPutAfterTheRelease) {
  frmMain& w = showKeyed();
  ASSERT_TRUE(shownOnTheServer(w));
  dragThreeTimes(w, bareSkin());
}

TEST_F(ManagedWindow, TheOptionsWindowIsItsOwnersDialogAndDragsLikeTheMainWindow) {
  frmMain& w = show();
  ASSERT_TRUE(shownOnTheServer(w));
  frmOptions options(&w);
  options.Form_Load({15, 15});
  options.move(w.pos() + QPoint(100, 100));
  options.show();
  ASSERT_TRUE(shownOnTheServer(options));
  // The window manager learns whose dialog it is, to keep it over its owner: the owner is set
  // before the window is mapped.
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(options.winId()), "WM_TRANSIENT_FOR"});
  ASSERT_TRUE(xprop.waitForFinished(kStepDeadline));
  const QString transientFor = QString::fromUtf8(xprop.readAllStandardOutput());
  EXPECT_TRUE(transientFor.contains(QString::number(w.winId(), 16)))
      << transientFor.toStdString() << " main window 0x" << std::hex << w.winId();
  // The window's own area, left of the check box's row where no control lies.
  ASSERT_EQ(options.childAt(QPoint(10, 60)), nullptr);
  dragThreeTimes(options, QPoint(10, 60));
}

}  // namespace
