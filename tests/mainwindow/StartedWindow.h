// A main window that has run its start-up in a program folder and a private temp folder of the
// test's own, so that tests running side by side neither share settings files nor see each
// other's instance lock.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mainwindow/frmMain.h"
#include "support/PrivateFolders.h"
#include "support/TempFolder.h"

class StartedWindowTest : public testing::Test {
 protected:
  StartedWindowTest();
  ~StartedWindowTest() override;

  // Makes the window and runs Form_Load; files the test wrote into program are read then.
  frmMain& start();

  PrivateFolders runtime;
  TempFolder program;
  std::unique_ptr<frmMain> window;
};
