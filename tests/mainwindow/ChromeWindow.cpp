/*
 * Implements ChromeWindowTest's helpers: showing the started window, finding controls and their
 * middles, waiting, checking what the X server shows, and running xdotool. Every wait goes through
 * `waitUntil`, which polls in 10 ms steps with `QTest::qWait`, so this process keeps handling its
 * events while it waits.
 */
#include "ChromeWindow.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include "XServer.h"
#include "widgets/PictureButton.h"

frmMain& ChromeWindowTest::show() {
  frmMain& w = start();
  w.show();
  // EXPECT, not ASSERT: a window that is exposed late is reported, but the test still gets the
  // window back.
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&w, kShowDeadline)) << "the window showed";
  return w;
}

frmMain& ChromeWindowTest::showKeyed() {
  frmMain& w = show();
  // The mask stays empty until Timer3 applies the colour key, so waiting for a non-empty mask
  // waits for that timer.
  EXPECT_TRUE(waitUntil([&] { return !w.mask().isEmpty(); })) << "the colour key was applied";
  // The mask went to the X server as a request of this process's own.
  xserver::sync();
  return w;
}

QPoint ChromeWindowTest::middleOf(const std::string& control) const {
  QWidget* widget = window->control(control);
  EXPECT_NE(widget, nullptr) << control;
  // `geometry()` is in the parent's coordinates, which are window coordinates for the window's
  // direct children. A missing control records a failure and yields (0, 0).
  return widget ? widget->geometry().center() : QPoint();
}

PictureButton* ChromeWindowTest::button(const std::string& name) const {
  auto* b = qobject_cast<PictureButton*>(window->control(name));
  EXPECT_NE(b, nullptr) << name;
  return b;
}

// The condition is checked before any wait, so one that already holds returns at once. The clock
// is read only after a failed check, so a wait can overrun the limit by one 10 ms step.
bool ChromeWindowTest::waitUntil(const std::function<bool()>& condition, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > milliseconds) return false;
    QTest::qWait(10);
  }
  return true;
}

testing::AssertionResult ChromeWindowTest::shownOnTheServer(const QWidget& window) {
  bool exposed = false;
  bool viewable = false;
  QPoint server;
  // The last observed values are captured by reference, so the failure message reports what was
  // seen on the final poll.
  const bool shown = waitUntil(
      [&] {
        exposed = window.windowHandle() && window.windowHandle()->isExposed();
        viewable = xserver::viewable(window.winId());
        server = xserver::topLeft(window.winId());
        return exposed && viewable && server == window.geometry().topLeft();
      },
      kShowDeadline);
  if (shown) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << "exposed to Qt: " << exposed << ", viewable: " << viewable << ", the server has it at "
         << server.x() << "," << server.y() << ", Qt at " << window.geometry().x() << ","
         << window.geometry().y();
}

void ChromeWindowTest::xdotool(const QStringList& arguments) {
  QProcess tool;
  tool.start("xdotool", arguments);
  EXPECT_TRUE(tool.waitForStarted(kStepDeadline));
  // Polls rather than blocking on the process, so this process keeps handling events while the
  // tool runs.
  EXPECT_TRUE(waitUntil([&] { return tool.state() == QProcess::NotRunning; }));
  EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tool.exitCode(), 0) << arguments.join(' ').toStdString();
}

QStringList ChromeWindowTest::at(QPoint global) {
  return {"mousemove", QString::number(global.x()), QString::number(global.y())};
}

QPoint ChromeWindowTest::onScreen(WId window) { return xserver::topLeft(window); }
