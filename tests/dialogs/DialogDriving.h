// Helpers that drive Qt's real dialogs in tests as a person would, and make sure none is left open.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

// How long a dialog may take to open, list a folder or come to the front on a loaded machine
// before a test gives up on it: a passing test never waits that long.
constexpr int kDialogDeadline = 60000;

// Runs `step` once a modal window of type T is open and visible.
template <typename T>
inline void whenOpen(std::function<void(T*)> step) {
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, [=] {
    auto* widget = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!widget || !widget->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    step(widget);
  });
  poll->start(10);
}

// Fails the test and closes every popup and modal window once the deadline has passed, again and
// again until the test ends, so no test can hang on a dialog.
class DialogWatchdog {
 public:
  explicit DialogWatchdog(int deadlineMs = kDialogDeadline) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (!fired_) ADD_FAILURE() << "a dialog was still open at the deadline";
      fired_ = true;
      timer_.start(200);
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        dialog->reject();
    });
    timer_.setSingleShot(true);
    timer_.start(deadlineMs);
  }

 private:
  QTimer timer_;
  bool fired_ = false;
};

inline QLineEdit* fileNameEdit(QFileDialog* dialog) {
  auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
  EXPECT_NE(edit, nullptr);
  return edit;
}

// Types the path into the dialog's name box and presses Return, as a person confirms it.
inline void typeAndConfirm(QFileDialog* dialog, const QString& path) {
  QLineEdit* edit = fileNameEdit(dialog);
  if (!edit) return dialog->reject();
  // The dialog follows typing only in the focused name box, as it has when a person types.
  dialog->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(dialog, kDialogDeadline));
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, path);
  // Return reaches the name completer's list first when it is open, as the keyboard does.
  QWidget* popup = QApplication::activePopupWidget();
  QTest::keyClick(popup ? popup : edit, Qt::Key_Return);
}
