#include "ChromeWindow.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include "widgets/PictureButton.h"

frmMain& ChromeWindowTest::show() {
  frmMain& w = start();
  w.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
  return w;
}

frmMain& ChromeWindowTest::showKeyed() {
  frmMain& w = show();
  EXPECT_TRUE(waitUntil([&] { return !w.mask().isEmpty(); }));
  QTest::qWait(200);  // the X server has the shape
  return w;
}

QPoint ChromeWindowTest::middleOf(const std::string& control) const {
  QWidget* widget = window->control(control);
  EXPECT_NE(widget, nullptr) << control;
  return widget ? widget->geometry().center() : QPoint();
}

PictureButton* ChromeWindowTest::button(const std::string& name) const {
  auto* b = qobject_cast<PictureButton*>(window->control(name));
  EXPECT_NE(b, nullptr) << name;
  return b;
}

bool ChromeWindowTest::waitUntil(const std::function<bool()>& condition, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > milliseconds) return false;
    QTest::qWait(10);
  }
  return true;
}

void ChromeWindowTest::xdotool(const QStringList& arguments) {
  QProcess tool;
  tool.start("xdotool", arguments);
  EXPECT_TRUE(tool.waitForStarted(10000));
  EXPECT_TRUE(waitUntil([&] { return tool.state() == QProcess::NotRunning; }, 60000));
  EXPECT_EQ(tool.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(tool.exitCode(), 0) << arguments.join(' ').toStdString();
  QTest::qWait(200);
}

QStringList ChromeWindowTest::at(QPoint global) {
  return {"mousemove", QString::number(global.x()), QString::number(global.y())};
}

QPoint ChromeWindowTest::onScreen(WId window) {
  QProcess xwininfo;
  xwininfo.start("xwininfo", {"-id", QString::number(window)});
  EXPECT_TRUE(xwininfo.waitForFinished(10000));
  QPoint place(-1, -1);
  for (const QString& line : QString::fromUtf8(xwininfo.readAllStandardOutput()).split('\n')) {
    const QString value = line.section(':', 1).trimmed();
    if (line.contains("Absolute upper-left X")) place.setX(value.toInt());
    if (line.contains("Absolute upper-left Y")) place.setY(value.toInt());
  }
  return place;
}
