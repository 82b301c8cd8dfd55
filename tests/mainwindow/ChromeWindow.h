// A started main window shown on the screen, with the places a pointer acts on and a shell that
// records what it is asked to open.
#pragma once

#include <QPoint>
#include <QStringList>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "StartedWindow.h"
#include "support/DesktopRecorder.h"

class PictureButton;

class ChromeWindowTest : public StartedWindowTest {
 protected:
  // How long a step may take on a loaded machine before the test gives up on it: a passing test
  // never waits that long. Showing a window may wait for a window manager that is still starting.
  static constexpr int kStepDeadline = 30000;
  static constexpr int kShowDeadline = 60000;

  // Starts the window and shows it.
  frmMain& show();
  // Starts and shows the window, and waits until the window system has its colour key.
  frmMain& showKeyed();

  // A point of the bare skin, in the window: no control there and not the key colour.
  static QPoint bareSkin() { return QPoint(400, 12); }
  // The middle of a control, in the window.
  QPoint middleOf(const std::string& control) const;
  PictureButton* button(const std::string& name) const;

  // Processes events until the condition holds or the time is up; returns the condition.
  static bool waitUntil(const std::function<bool()>& condition, int milliseconds = kStepDeadline);

  // Waits until the X server shows the window where Qt has it: a window manager maps and places a
  // window in its own time. Fails at the deadline, saying what was missing.
  static testing::AssertionResult shownOnTheServer(const QWidget& window);

  // Runs xdotool with the arguments on the real X server while this process keeps taking its
  // events (a drop needs both sides talking). What the pointer's acts lead to follows in its own
  // time: the caller waits for the effect it needs.
  static void xdotool(const QStringList& arguments);
  // xdotool's words that put the pointer at a point of the screen.
  static QStringList at(QPoint global);
  // Where the X server has the window's top-left corner now: Qt learns of a window manager's
  // move only once the move has ended.
  static QPoint onScreen(WId window);
};
