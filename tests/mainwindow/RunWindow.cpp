/*
 * Builds and drives a shown main window for run tests. The constructor creates the in and out
 * folders, links the build's data folder into the program folder, installs the Qt message loop and
 * counts process ends; the destructor undoes these. Input reaches the window as a user's would:
 * mouse clicks go through the window handle, and drags go enter, move, drop to the list view's
 * viewport. Probes are parentless timers the fixture owns and deletes before the window. Both
 * enabledStates and EnabledChangeLog look only at widgets whose object name control() maps back to
 * that same widget.
 */
#include "RunWindow.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <filesystem>

#include "mainwindow/ReportListView.h"
#include "platform/InstanceFolder.h"
#include "platform/MessageLoop.h"
#include "support/FileUrl.h"
#include "widgets/ClickLabel.h"

RunWindowTest::RunWindowTest() {
  std::filesystem::create_directory_symlink(QUORLIN_PROGRAM_DIR "/data", program.file("data"));
  std::filesystem::create_directory(in);
  std::filesystem::create_directory(out);
  platform::setMessageLoop(&loop);
  frmMain::setProcessEnd([this] { ++processEnds; });
}

RunWindowTest::~RunWindowTest() {
  // Probes capture the window, so they are deleted before the window is reset.
  for (QObject* probe : probes_) delete probe;
  window.reset();
  // Drops the handler that captures this, so a process end after the fixture is gone cannot touch
  // it.
  frmMain::setProcessEnd({});
  platform::setMessageLoop(nullptr);
}

frmMain& RunWindowTest::startShown() {
  frmMain& started = start();
  const auto own = platform::heldInstanceFolder();
  EXPECT_TRUE(own) << "start-up makes the folder of the temporary files";
  // If the folder is missing, the empty fallback makes tempFile give "/tmp/" plus the name, and
  // the test goes on after the failed expectation.
  ownFolder_ = own.value_or("");
  started.txtPath->setText(QString::fromStdString(out));
  started.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&started));
  return started;
}

void RunWindowTest::click(QWidget* control) {
  // The click is sent to the window handle at mapped window coordinates, so it reaches whatever
  // widget lies on top at that point, the same path a real mouse click takes.
  const QPoint at = control->mapTo(window.get(), control->rect().center());
  QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
}

void RunWindowTest::dropOnList(const std::vector<std::string>& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const auto& p : paths) urls << fileUrl(p);
  data.setUrls(urls);
  QWidget* target = window->LV->viewport();
  const QPoint at(5, 5);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(target, &enter);
  // The drop is only delivered if the enter event was accepted; the failed assertion returns from
  // this helper early.
  ASSERT_TRUE(enter.isAccepted());
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(target, &move);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(target, &drop);
}

bool RunWindowTest::waitForDone(int timeoutMs) {
  return QTest::qWaitFor(
      [this] {
        // All three conditions are needed. Without the Timer1 check, a caption of "Done." left
        // over from an earlier run would end the wait before the one-shot start had fired.
        return !window->Timer1->isActive() && !window->runUnderWay() &&
               window->lblPB->caption() == "Done.";
      },
      timeoutMs);
}

void RunWindowTest::whileRunning(std::function<void()> probe) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, std::move(probe));
  timer->start();
  probes_.push_back(timer);
}

std::string RunWindowTest::tempFile(const std::string& name) const {
  return ownFolder_ + "/tmp/" + name;
}

std::map<std::string, bool> RunWindowTest::enabledStates() const {
  std::map<std::string, bool> states;
  for (QWidget* child : window->findChildren<QWidget*>()) {
    const std::string name = child->objectName().toStdString();
    // Unnamed or helper children fail the control() lookup, so each design name appears once.
    if (window->control(name) == child) states[name] = child->isEnabled();
  }
  return states;
}

EnabledChangeLog::EnabledChangeLog(frmMain& window) : QObject(&window) {
  for (QWidget* child : window.findChildren<QWidget*>())
    if (window.control(child->objectName().toStdString()) == child) child->installEventFilter(this);
}

bool EnabledChangeLog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::EnabledChange) {
    auto* widget = static_cast<QWidget*>(watched);
    changes.push_back(widget->objectName().toStdString() + (widget->isEnabled() ? ":on" : ":off"));
  }
  // Returning false lets the event still reach the widget.
  return false;
}
