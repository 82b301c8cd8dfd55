// frmMain: starting a run, the run itself, and the exit.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QListWidget>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/FailureMessage.h"
#include "engine/WindowCommandLines.h"
#include "mainwindow/SetupFile.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmMainConversionWindow.h"
#include "platform/InstanceFolder.h"
#include "platform/MessageBox.h"
#include "platform/MessageLoop.h"
#include "platform/SingleInstance.h"
#include "widgets/ClickLabel.h"
#include "widgets/PictureButton.h"

namespace {

// The busy bar grows by this many twips a tick; a bar this wide or wider starts again from 1.
constexpr float kBusyStep = 100;
constexpr float kBusyWrapWidth = 5315;

// A temporary file that will not go is tried this often at unload, with this pause after each
// failed try: about half a second per file before it is left in place.
constexpr int kDeleteTries = 20;
constexpr auto kDeletePause = std::chrono::milliseconds(25);

// How the unload handler ends the process; empty: quit the event loop.
std::function<void()>& processEnd() {
  static std::function<void()> end;
  return end;
}

// Anything by that name, a dangling link included.
bool entryExists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// Calls remove while there() holds, letting pending messages through after each try and pausing
// after each failed one; after kDeleteTries tries what is there is left where it is.
void removeWhileThere(const std::function<bool()>& there, const std::function<void()>& remove) {
  for (int tries = 0; tries < kDeleteTries && there(); ++tries) {
    remove();
    platform::messageLoop().processPending();
    if (tries + 1 < kDeleteTries && there()) std::this_thread::sleep_for(kDeletePause);
  }
}

void deleteWhileThere(const std::string& path) {
  removeWhileThere([&path] { return entryExists(path); },
                   [&path] {
                     std::error_code ignored;
                     std::filesystem::remove(path, ignored);
                   });
}

}  // namespace

void frmMain::connectRunHandlers() {
  connect(imgStart, &PictureButton::clicked, this, &frmMain::imgStart_Click);
  connect(imgConvert, &PictureButton::clicked, this, &frmMain::imgConvert_Click);
  connect(imgExit, &PictureButton::clicked, this, &frmMain::imgExit_Click);
  connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
  connect(Timer2, &QTimer::timeout, this, &frmMain::Timer2_Timer);
}

void frmMain::imgStart_Click() {
  // One run at a time: a start while a run is under way (or the window is going) is refused.
  if (runUnderWay() || unloading_) return;

  // An empty queue is refused with a message; nothing else changes.
  if (lstFile->count() <= 0) {
    platform::messageBoxes().show("Please add a file", "Add", platform::kMbIconExclamation);
    return;
  }

  // The routes to a second start and to changing the queue close.
  for (auto& [index, button] : imgToolbar) button->setEnabled(false);  // ascending index
  for (int index : {0, 1, 2}) {
    if (auto it = imgMenu.find(index); it != imgMenu.end()) it->second->setEnabled(false);
  }
  imgConvert->setEnabled(false);
  lblFeed->setEnabled(false);

  // The run begins in Timer1's event.
  Timer1->start();
}

void frmMain::imgConvert_Click() { imgStart_Click(); }

void frmMain::Timer1_Timer() {
  // Once per arming.
  Timer1->stop();
  if (unloading_) return;
  // The disabled controls repaint, queued input is handled.
  platform::messageLoop().processPending();
  // The whole run. A failure that ends it early is told in the box that names failed files;
  // no exception may leave a timer's handler.
  try {
    ConvertFiles();
  } catch (const std::exception& error) {
    platform::messageBoxes().show(engine::failureMessage({}, 0, error.what()), platform::kAppTitle,
                                  platform::kMbIconExclamation);
  }
}

void frmMain::Timer2_Timer() {
  float width = imgPBWidth();
  if (width >= kBusyWrapWidth) {
    setImgPBWidth(1);
    width = imgPBWidth();
  }
  setImgPBWidth(width + kBusyStep);
}

void frmMain::ConvertFiles() {
  // The runners exist once start-up has run; a run is never nested inside another.
  if (runUnderWay() || !objDOS || !objSox) return;
  batchRun_ = std::make_unique<BatchRun>(*conversionWindow_, *objDOS, *objSox);
  batchRun_->ConvertFiles();
}

float frmMain::imgPBWidth() const {
  // setImgPBWidth keeps the width in the screen's twips.
  for (const auto& c : layout_.controls) {
    if (c.name == "imgPB")
      return c.width ? static_cast<float>(*c.width * 15.0 / twipsPerPixelX_) : 0;
  }
  return 0;
}

void frmMain::imgExit_Click() {
  // The choices as they are now; an exit goes on when they cannot be written.
  saveSetupFile(*this);
  // The unload, whose handler ends the process.
  close();
}

void frmMain::closeEvent(QCloseEvent* event) {
  int16_t Cancel = 0;
  Form_Unload(Cancel);
  event->accept();
}

void frmMain::Form_Unload(int16_t& Cancel) {
  (void)Cancel;  // an unload is never refused
  if (unloading_) return;
  unloading_ = true;

  // The decoded WAV, then the other temporary file; each is left after its last try. Both lie in
  // this Quorlin's own folder, which then goes with whatever is left in it (a tool that still
  // writes there keeps writing into a file that no longer has a name).
  if (platform::heldInstanceFolder()) {
    if (const auto wav = engine::tempWavPath()) deleteWhileThere(*wav);
    if (const auto folder = engine::tempFilesFolder()) deleteWhileThere(*folder + "/tmpfile1.mp3");
    removeWhileThere([] { return platform::heldInstanceFolder().has_value(); },
                     [] { platform::removeInstanceFolder(); });
  }
  // The folder in the system's temporary folder that served in place of a refused one goes too,
  // unless another running Quorlin uses it; the one-instance lock that may lie in it is let go
  // first.
  platform::releaseInstanceLock();
  platform::removeUnusedFallbackRoot();

  // The end of the process.
  if (processEnd()) {
    processEnd()();
  } else {
    QCoreApplication::exit(0);
  }
}

void frmMain::setProcessEnd(std::function<void()> end) { processEnd() = std::move(end); }

void frmMain::endProcessAtOnce() {
  std::fflush(nullptr);
  std::_Exit(0);
}
