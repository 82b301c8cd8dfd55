// The chrome on a real X server (run under xvfb-run, without a window manager): the colour key
// lets clicks through, the skin drags the window, and a hovered button lights up. The pointer is
// driven by xdotool, so the X server itself decides which window is under it.
#include <sys/stat.h>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include "support/TempFolder.h"

#include "ChromeWindow.h"
#include "widgets/PictureButton.h"

namespace {

// Counts the presses that reach a widget.
class PressCounter : public QObject {
 public:
  explicit PressCounter(QWidget& widget) { widget.installEventFilter(this); }
  int presses = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) ++presses;
    return false;
  }
};

class RealWindow : public ChromeWindowTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
  }
};

TEST_F(RealWindow, AClickOnAKeyColouredCornerReachesTheWindowBehind) {
  QWidget behind(nullptr, Qt::Window | Qt::FramelessWindowHint);
  behind.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&behind));
  frmMain& w = showKeyed();
  behind.setGeometry(w.geometry());
  w.raise();
  QTest::qWait(200);
  PressCounter behindPresses(behind);
  PressCounter windowPresses(w);

  xdotool(at(w.mapToGlobal(QPoint(3, 2))) + QStringList{"click", "1"});
  EXPECT_EQ(behindPresses.presses, 1) << "the corner lets the click through";
  EXPECT_EQ(windowPresses.presses, 0);

  xdotool(at(w.mapToGlobal(bareSkin())) + QStringList{"click", "1"});
  EXPECT_EQ(windowPresses.presses, 1) << "the skin takes the click";
  EXPECT_EQ(behindPresses.presses, 1);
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
  ASSERT_TRUE(program.waitForStarted(10000));
  QString report;
  for (int i = 0; i < 50 && !report.contains("Window shape extents"); ++i) {
    QTest::qWait(200);
    QProcess search;
    search.start("xdotool", {"search", "--pid", QString::number(program.processId())});
    search.waitForFinished(10000);
    const QString id =
        QString::fromUtf8(search.readAllStandardOutput()).trimmed().split('\n').last();
    if (id.isEmpty()) continue;
    QProcess xwininfo;
    xwininfo.start("xwininfo", {"-shape", "-id", id});
    xwininfo.waitForFinished(10000);
    report = QString::fromUtf8(xwininfo.readAllStandardOutput());
  }
  program.kill();
  program.waitForFinished(10000);
  EXPECT_TRUE(report.contains("Window shape extents:  720x482+2+2")) << report.toStdString();
}

TEST_F(RealWindow, DraggingTheSkinMovesTheWindow) {
  frmMain& w = showKeyed();
  const QPoint start = w.pos();
  const QPoint grip = w.mapToGlobal(bareSkin());
  xdotool(at(grip) + QStringList{"mousedown", "1"});
  xdotool(at(grip + QPoint(30, 20)));
  xdotool(at(grip + QPoint(60, 40)) + QStringList{"mouseup", "1"});
  EXPECT_TRUE(waitUntil([&] { return w.pos() == start + QPoint(60, 40); }))
      << "at " << w.pos().x() << "," << w.pos().y();

  const QPoint dropped = w.pos();
  xdotool(at(w.mapToGlobal(bareSkin()) + QPoint(-40, 10)));
  EXPECT_EQ(w.pos(), dropped) << "no button held: no drag";
}

TEST_F(RealWindow, AHoveredToolbarButtonLightsUpUntilThePointerReachesTheSkin) {
  frmMain& w = showKeyed();
  xdotool(at(w.mapToGlobal(middleOf("imgToolbar(2)"))));
  EXPECT_TRUE(button("imgToolbar(2)")->hasPicture());
  // A picture to look at, where one is asked for.
  if (const char* path = std::getenv("QUORLIN_CHROME_SCREENSHOT")) {
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(screen.copy(w.geometry().adjusted(-20, -20, 20, 20)).save(path));
  }
  xdotool(at(w.mapToGlobal(bareSkin())));
  EXPECT_FALSE(button("imgToolbar(2)")->hasPicture());
}

}  // namespace
