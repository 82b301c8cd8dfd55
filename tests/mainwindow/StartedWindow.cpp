/*
 * Each test gets its own program folder, set as the program's folder and cleared again afterwards,
 * and the shared settings start from set values. start then builds the main window and runs its
 * start-up.
 */
#include "StartedWindow.h"

#include <cstdlib>

#include "platform/ProgramFolder.h"
#include "shared/SharedSettings.h"

StartedWindowTest::StartedWindowTest() {
  platform::setProgramFolder(program.path());
  // Values a missing options.ini must reset or keep.
  shared::SoundReminder = 1;
  shared::MusicCutter = 1;
  shared::CutStart = 0;
  shared::CutDuration = 0;
}

StartedWindowTest::~StartedWindowTest() {
  window.reset();
  platform::setProgramFolder("");
}

frmMain& StartedWindowTest::start() {
  window = std::make_unique<frmMain>();
  EXPECT_TRUE(window->Form_Load()) << "no other instance holds this test's lock";
  return *window;
}
