// Shut-down: the exit button writes setup.ini and unloads, any other close only unloads; the
// unload handler deletes the run's temporary files, gives up on one that will not go, and ends
// the process, even in the middle of a run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "RunWindow.h"
#include "engine/ToolCommandLines.h"
#include "platform/InstanceFolder.h"
#include "shared/SharedSettings.h"
#include "support/AudioFixtures.h"
#include "widgets/PictureButton.h"

namespace {

namespace fs = std::filesystem;

// A setup.ini that start-up reads; the window then shows another folder.
const std::string kOldSetup = "\"7\"\r\n\"1\"\r\n\"1\"\r\n\"/old/folder\"\r\n\"0\"\r\n";

class ShutDown : public RunWindowTest {
 protected:
  // The system's close command, as the window system sends it.
  void closeCommand() {
    QCloseEvent close;
    QApplication::sendEvent(w().windowHandle(), &close);
  }

  void makeTempFiles() {
    fs::create_directories(tempFile(""));
    writeWholeFile(tempFile("tmp.wav"), "RIFF");
    writeWholeFile(tempFile("tmpfile1.mp3"), "ID3");
  }

  // setup.ini as the exit button writes it for the choices shown.
  std::string setupFor(int br, int r, int channel, const std::string& folder, int format) {
    std::ostringstream text;
    text << '"' << br << "\"\r\n\"" << r << "\"\r\n\"" << channel << "\"\r\n\"" << folder
         << "\"\r\n\"" << format << "\"\r\n";
    return text.str();
  }
};

struct ExitCase {
  const char* what;
  bool byExitButton;  // else the window's close command
  bool tempFiles;
};

void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.what; }

class ShutDownRoutes : public ShutDown, public testing::WithParamInterface<ExitCase> {};

TEST_P(ShutDownRoutes, OnlyTheExitButtonWritesSetupIniAndEveryRouteDeletesTheTempFiles) {
  const ExitCase& c = GetParam();
  writeWholeFile(program.file("setup.ini"), kOldSetup);
  frmMain& w = startShown();
  w.cmbBR->setCurrentIndex(3);
  w.cmbOF->setCurrentIndex(4);
  if (c.tempFiles) makeTempFiles();

  if (c.byExitButton) {
    click(w.imgExit);
  } else {
    closeCommand();
  }

  EXPECT_EQ(processEnds, 1);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(readWholeFile(program.file("setup.ini")),
            c.byExitButton ? setupFor(3, 1, 1, out, 4) : kOldSetup);
  EXPECT_FALSE(fs::exists(tempFile("tmp.wav")));
  EXPECT_FALSE(fs::exists(tempFile("tmpfile1.mp3")));
  EXPECT_FALSE(fs::exists(ownFolder())) << "this Quorlin's own folder goes with the files";
  EXPECT_FALSE(platform::heldInstanceFolder());
}

INSTANTIATE_TEST_SUITE_P(Routes, ShutDownRoutes,
                         testing::Values(ExitCase{"exit button, no temporary files", true, false},
                                         ExitCase{"exit button, temporary files", true, true},
                                         ExitCase{"close command, temporary files", false, true}));

TEST_F(ShutDown, SetupIniThatCannotBeWrittenDoesNotStopTheExit) {
  frmMain& w = startShown();
  fs::create_directory(program.file("setup.ini"));  // a folder where the file should go
  makeTempFiles();

  click(w.imgExit);

  EXPECT_EQ(processEnds, 1);
  EXPECT_FALSE(fs::exists(tempFile("tmp.wav")));
  EXPECT_FALSE(fs::exists(tempFile("tmpfile1.mp3")));
}

// The toolbar's exit button and the menu's exit command call the handler itself.
TEST_F(ShutDown, ExitCommandCalledDirectlyUnloadsEvenAWindowNeverShown) {
  frmMain& w = start();
  w.imgExit_Click();
  EXPECT_EQ(processEnds, 1);
  EXPECT_TRUE(fs::is_regular_file(program.file("setup.ini")));
}

// A folder by the WAV's name, with something in it: no try of the WAV's own step can delete it.
// The bounded tries end, the next file is still deleted, and the own folder then goes with all
// that is left in it.
TEST_F(ShutDown, TempFileThatWillNotGoIsLeftAfterTheBoundWhileMessagesStillFlow) {
  frmMain& w = startShown();
  makeTempFiles();
  fs::remove(tempFile("tmp.wav"));
  fs::create_directory(tempFile("tmp.wav"));
  writeWholeFile(tempFile("tmp.wav") + "/inside", "x");
  bool timerFired = false, wavLeftAfterItsTries = false;
  QTimer::singleShot(60, [&] { timerFired = true; });
  // The WAV's tries are over once the next file's step has deleted that file; a timer of no
  // interval looks at every processing of pending messages.
  QTimer probe;
  probe.setInterval(0);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    if (!fs::exists(tempFile("tmpfile1.mp3")) && fs::exists(tempFile("tmp.wav/inside")))
      wavLeftAfterItsTries = true;
  });
  probe.start();

  closeCommand();

  EXPECT_EQ(processEnds, 1);
  EXPECT_TRUE(wavLeftAfterItsTries);
  EXPECT_TRUE(timerFired) << "pending messages are processed between tries";
  EXPECT_FALSE(fs::exists(ownFolder()));
}

TEST_F(ShutDown, SecondCloseWhileUnloadingEndsTheProcessOnce) {
  frmMain& w = startShown();
  makeTempFiles();
  fs::remove(tempFile("tmp.wav"));
  fs::create_directory(tempFile("tmp.wav"));
  writeWholeFile(tempFile("tmp.wav") + "/inside", "x");
  QTimer::singleShot(30, [&] { w.imgExit_Click(); });

  closeCommand();

  EXPECT_EQ(processEnds, 1);
}

TEST_F(ShutDown, ExitDuringARunSavesTheChoicesShownThenAndDeletesTheDecodedWav) {
  ASSERT_TRUE(fixtures::makeFlac(in + "/a.flac", 4));
  frmMain& w = startShown();
  dropOnList({in + "/a.flac"});
  int endsAtExit = -1;
  bool wavThereBefore = false, wavThereAfter = true;
  whileRunning([&, done = false]() mutable {
    if (done || !w.runUnderWay() || shared::ToolExeName != engine::kConvExe) return;
    done = true;
    w.cmbBR->setCurrentIndex(2);
    wavThereBefore = fs::exists(tempFile("tmp.wav"));
    click(w.imgExit);
    endsAtExit = processEnds;
    wavThereAfter = fs::exists(tempFile("tmp.wav"));
  });

  click(w.imgConvert);
  ASSERT_TRUE(waitForDone());  // the test's end of the process lets the run go on

  EXPECT_EQ(endsAtExit, 1);
  EXPECT_TRUE(wavThereBefore);
  EXPECT_FALSE(wavThereAfter) << "deleted although the encoder still reads it";
  EXPECT_EQ(readWholeFile(program.file("setup.ini")), setupFor(2, 1, 1, out, 0));
}

// The program's end of the process, in a child process: exiting while the first of two files is
// encoding ends the process with code 0 at once, so the second file is never converted.
TEST_F(ShutDown, ExitDuringARunEndsTheProcessBeforeTheNextFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child runs this test again from the start: it takes this folder from the environment.
  setenv("QUORLIN_TEST_SHUTDOWN_FOLDER", media.path().c_str(), 0);
  const std::string shared = std::getenv("QUORLIN_TEST_SHUTDOWN_FOLDER");
  const std::string childOut = shared + "/child-out";
  const std::string leftovers = shared + "/child-folders";
  ASSERT_TRUE(fixtures::makeFlac(in + "/first.flac", 4));
  ASSERT_TRUE(fixtures::makeFlac(in + "/second.flac", 1));

  EXPECT_EXIT(
      {
        // The child's own folders, for the parent to remove: the child ends without cleaning up.
        std::ofstream(leftovers) << program.path() << '\n'
                                 << runtime.path() << '\n'
                                 << media.path() << '\n';
        fs::create_directory(childOut);
        frmMain::setProcessEnd(&frmMain::endProcessAtOnce);
        frmMain& w = startShown();
        w.txtPath->setText(QString::fromStdString(childOut));
        dropOnList({in + "/first.flac", in + "/second.flac"});
        whileRunning([&, done = false]() mutable {
          if (done || !w.runUnderWay() || shared::ToolExeName != engine::kConvExe) return;
          done = true;
          click(w.imgExit);
        });
        click(w.imgConvert);
        waitForDone(120000);
      },
      testing::ExitedWithCode(0), "");
  unsetenv("QUORLIN_TEST_SHUTDOWN_FOLDER");

  EXPECT_FALSE(fs::exists(childOut + "/second.mp3"));
  std::ifstream folders(leftovers);
  for (std::string folder; std::getline(folders, folder);) {
    if (folder.empty() || folder == media.path()) continue;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
}

}  // namespace
