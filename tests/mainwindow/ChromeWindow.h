// A started main window shown on the screen, with the places a pointer acts on and a shell that
// records what it is asked to open.
#pragma once

#include <QPoint>
#include <functional>
#include <string>
#include <vector>

#include "StartedWindow.h"
#include "support/DesktopRecorder.h"

class PictureButton;

class ChromeWindowTest : public StartedWindowTest {
 protected:
  // Starts the window and shows it.
  frmMain& show();

  // A point of the bare skin, in the window: no control there and not the key colour.
  static QPoint bareSkin() { return QPoint(400, 12); }
  // The middle of a control, in the window.
  QPoint middleOf(const std::string& control) const;
  PictureButton* button(const std::string& name) const;

  // Processes events until the condition holds or the time is up; returns the condition.
  static bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000);
};
