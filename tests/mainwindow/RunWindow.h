// A started, shown main window that converts with the build's real tools: its program folder
// holds the build's data/, the shell and the sound record into a log, message boxes are recorded,
// Qt's event loop is the message loop, and the unload handler's end of the process is counted
// instead of ending the test program.
#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "StartedWindow.h"
#include "platform/QtMessageLoop.h"
#include "support/DesktopRecorder.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempFolder.h"

class QWidget;

class RunWindowTest : public StartedWindowTest {
 protected:
  RunWindowTest();
  ~RunWindowTest() override;

  // Runs start-up, sets the output folder to out and shows the window.
  frmMain& startShown();
  frmMain& w() { return *window; }

  // Clicks the control as a person does: the left button, through the window, at its centre.
  void click(QWidget* control);
  // Drops local files on the list view as a person does: enter, move, drop. Each path's bytes
  // that are not plain characters go percent-encoded in its URL, as a file manager sends them.
  void dropOnList(const std::vector<std::string>& paths);
  // Lets the event loop run until a start has led to a run that has shown "Done." and returned;
  // false on time-out.
  bool waitForDone(int timeoutMs = 240000);
  // Calls probe every few milliseconds while messages are processed (inside a run's waits too),
  // until the test ends.
  void whileRunning(std::function<void()> probe);

  // <own folder>/tmp/<name>: a temporary file of the run, in the folder start-up made for this
  // process in the temp root (the name stays after the unload has removed the folder).
  std::string tempFile(const std::string& name) const;
  // That own folder.
  const std::string& ownFolder() const { return ownFolder_; }
  // Whether each named control of the window is enabled, by design name.
  std::map<std::string, bool> enabledStates() const;

  TempFolder media;
  const std::string in = media.file("in");
  const std::string out = media.file("out");
  DesktopRecorder desktop;
  RecordingMessageBoxes boxes;
  platform::QtMessageLoop loop;
  int processEnds = 0;

 private:
  std::vector<QObject*> probes_;
  std::string ownFolder_;
};

// Records, in order, every change of a named control's enabled state ("imgConvert:off").
class EnabledChangeLog : public QObject {
 public:
  explicit EnabledChangeLog(frmMain& window);
  std::vector<std::string> changes;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
