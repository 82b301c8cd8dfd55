// The chrome on a real X server (run under xvfb-run, without a window manager): the colour key
// lets clicks through, the skin drags the window, and a hovered button lights up. The pointer is
// driven by xdotool, so the X server itself decides which window is under it; each step waits for
// what the last one led to, however loaded the machine is.
#include <sys/stat.h>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include "support/TempFolder.h"

#include "ChromeWindow.h"
#include "WindowInput.h"
#include "XServer.h"
#include "widgets/PictureButton.h"

namespace {

// Counts the times a widget is hidden.
class Hides : public QObject {
 public:
  explicit Hides(QWidget& widget) { widget.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide) ++count;
    return false;
  }
};

class RealWindow : public ChromeWindowTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
  }

  WindowInput input;
};

TEST_F(RealWindow, AClickOnAKeyColouredCornerReachesTheWindowBehind) {
  QWidget behind(nullptr, Qt::Window | Qt::FramelessWindowHint);
  behind.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&behind, kShowDeadline));
  frmMain& w = showKeyed();
  behind.setGeometry(w.geometry());
  w.raise();
  // Without a window manager the X server takes the place and the order as this process asks.
  xserver::sync();
  ASSERT_TRUE(shownOnTheServer(behind));
  ASSERT_TRUE(shownOnTheServer(w));

  xdotool(at(w.mapToGlobal(QPoint(3, 2))) + QStringList{"click", "1"});
  EXPECT_TRUE(waitUntil([&] { return input.presses(behind) == 1; }))
      << "the corner lets the click through";
  EXPECT_EQ(input.presses(w), 0);

  xdotool(at(w.mapToGlobal(bareSkin())) + QStringList{"click", "1"});
  EXPECT_TRUE(waitUntil([&] { return input.presses(w) == 1; })) << "the skin takes the click";
  EXPECT_EQ(input.presses(behind), 1);
}

TEST_F(RealWindow, TheProgramsWindowIsShapedOnTheXServer) {
  // The program keys its colour from Timer3, after the window is on screen; the X server itself
  // must end up with the shape, not only Qt's record of the mask.
  TempFolder runtime;
  chmod(runtime.path().c_str(), 0700);
  QProcess program;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path()));
  environment.insert("XDG_CACHE_HOME", QString::fromStdString(runtime.path()));
  environment.insert("QT_QPA_PLATFORM", "xcb");
  program.setProcessEnvironment(environment);
  program.start(QString(QUORLIN_PROGRAM_DIR) + "/quorlin", {});
  ASSERT_TRUE(program.waitForStarted(kStepDeadline));
  const QString shaped = "Window shape extents:  720x482+2+2";
  QString report;
  const auto programsWindowShaped = [&] {
    QProcess search;
    search.start("xdotool", {"search", "--pid", QString::number(program.processId())});
    if (!search.waitForFinished(kStepDeadline)) return false;
    for (const QString& id : QString::fromUtf8(search.readAllStandardOutput()).split('\n')) {
      if (id.trimmed().isEmpty()) continue;
      QProcess xwininfo;
      xwininfo.start("xwininfo", {"-shape", "-id", id.trimmed()});
      if (!xwininfo.waitForFinished(kStepDeadline)) continue;
      report = QString::fromUtf8(xwininfo.readAllStandardOutput());
      if (report.contains(shaped)) return true;
    }
    return false;
  };
  EXPECT_TRUE(waitUntil(programsWindowShaped, kShowDeadline)) << report.toStdString();
  program.kill();
  EXPECT_TRUE(program.waitForFinished(kStepDeadline));
}

TEST_F(RealWindow, TheColourKeyShapesTheWindowWhileItStaysOnScreen) {
  // A window manager that sees a window go and come back at once may keep it withdrawn: the
  // shape reaches the X server while the window stays on the screen.
  frmMain& w = start();
  Hides hides(w);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, kShowDeadline));
  ASSERT_TRUE(waitUntil([&] { return !w.Timer3->isActive(); })) << "the colour key was applied";
  xserver::sync();
  EXPECT_EQ(hides.count, 0);
  QProcess xwininfo;
  xwininfo.start("xwininfo", {"-shape", "-id", QString::number(w.winId())});
  ASSERT_TRUE(xwininfo.waitForFinished(kStepDeadline));
  const QString report = QString::fromUtf8(xwininfo.readAllStandardOutput());
  EXPECT_TRUE(report.contains("Window shape extents:  720x482+2+2")) << report.toStdString();
}

TEST_F(RealWindow, DraggingTheSkinMovesTheWindow) {
  frmMain& w = showKeyed();
  ASSERT_TRUE(shownOnTheServer(w));
  const QPoint start = w.pos();
  const QPoint grip = w.mapToGlobal(bareSkin());
  xdotool(at(grip) + QStringList{"mousedown", "1"});
  ASSERT_TRUE(waitUntil([&] { return input.presses(w) == 1; })) << "the press reached the window";
  xdotool(at(grip + QPoint(30, 20)));
  EXPECT_TRUE(waitUntil([&] { return w.pos() == start + QPoint(30, 20); }))
      << "at " << w.pos().x() << "," << w.pos().y();
  xdotool(at(grip + QPoint(60, 40)) + QStringList{"mouseup", "1"});
  EXPECT_TRUE(waitUntil([&] { return input.releases(w) == 1; }))
      << "the release reached the window";
  EXPECT_EQ(w.pos(), start + QPoint(60, 40)) << "at " << w.pos().x() << "," << w.pos().y();

  const QPoint dropped = w.pos();
  const QPoint bare = w.mapToGlobal(bareSkin()) + QPoint(-40, 10);
  xdotool(at(bare));
  EXPECT_TRUE(waitUntil([&] { return input.bareMoveAt(bare); })) << "the move reached the window";
  EXPECT_EQ(w.pos(), dropped) << "no button held: no drag";
}

TEST_F(RealWindow, APressThatCompletesADoubleClickDragsTheWindowToo) {
  frmMain& w = showKeyed();
  ASSERT_TRUE(shownOnTheServer(w));
  const QPoint start = w.pos();
  const QPoint grip = w.mapToGlobal(bareSkin());
  // A click and at once a press on the same spot: the window is told of the second press as a
  // double click.
  xdotool(at(grip) + QStringList{"click", "1", "mousedown", "1"});
  ASSERT_TRUE(waitUntil([&] { return input.presses(w) == 2; }))
      << "both presses reached the window";
  xdotool(at(grip + QPoint(30, 20)) + QStringList{"mouseup", "1"});
  EXPECT_TRUE(waitUntil([&] { return input.releases(w) == 2; }))
      << "the release reached the window";
  EXPECT_EQ(w.pos(), start + QPoint(30, 20)) << "at " << w.pos().x() << "," << w.pos().y();
}

TEST_F(RealWindow, AHoveredToolbarButtonLightsUpUntilThePointerReachesTheSkin) {
  frmMain& w = showKeyed();
  ASSERT_TRUE(shownOnTheServer(w));
  xdotool(at(w.mapToGlobal(middleOf("imgToolbar(2)"))));
  EXPECT_TRUE(waitUntil([&] { return button("imgToolbar(2)")->hasPicture(); }));
  // A picture to look at, where one is asked for.
  if (const char* path = std::getenv("QUORLIN_CHROME_SCREENSHOT")) {
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(screen.copy(w.geometry().adjusted(-20, -20, 20, 20)).save(path));
  }
  xdotool(at(w.mapToGlobal(bareSkin())));
  EXPECT_TRUE(waitUntil([&] { return !button("imgToolbar(2)")->hasPicture(); }));
}

}  // namespace
