#include "ChromeWindow.h"

#include <QElapsedTimer>
#include <QTest>

#include "widgets/PictureButton.h"

frmMain& ChromeWindowTest::show() {
  frmMain& w = start();
  w.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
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
