// Start-up: the default choices, setup.ini and options.ini, the runners and their handlers, the
// links, the one-shot colour key, and the window at another screen resolution.
#include <sys/stat.h>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "StartedWindow.h"
#include "engine/DOSOutputs.h"
#include "engine/ProgressHandlers.h"
#include "mainwindow/ControlTable.h"
#include "mainwindow/HomePage.h"
#include "mainwindow/ReportListView.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/SingleInstance.h"
#include "platform/TempRoot.h"
#include "shared/SharedSettings.h"
#include "support/ChildAt120Dpi.h"
#include "support/FileModesObeyed.h"
#include "support/PrivateMount.h"
#include "support/RecordingMessageBoxes.h"
#include "widgets/ClickLabel.h"

namespace {

using StartUp = StartedWindowTest;

// Joins the shown texts of the bit rate, sample rate, channel and format lists with commas, as in
// "128,44100,Stereo,MP3", so one comparison checks all four.
std::string shownChoices(const frmMain& w) {
  return (w.cmbBR->currentText() + "," + w.cmbR->currentText() + "," + w.cmbChannel->currentText() +
          "," + w.cmbOF->currentText())
      .toStdString();
}

// With no setup.ini the lists keep their defaults and the folder box gets the program folder
// followed by "/output".
TEST_F(StartUp, WithoutSetupFileTheListsShowTheDefaultsAndTheFolderIsTheProgramsOutput) {
  frmMain& w = start();
  EXPECT_EQ(shownChoices(w), "128,44100,Stereo,MP3");
  EXPECT_EQ(w.txtPath->text().toStdString(), program.path() + "/output");
  EXPECT_EQ(w.windowTitle(), "Quorlin");
}

// A setup.ini to write before start-up and what the window should then show; a null folder stands
// for the default output folder.
struct SetupCase {
  const char* what;
  const char* file;
  const char* choices;  // as the lists show them
  const char* folder;   // nullptr: the program folder + "/output"
};

void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.what; }

class StartUpSetupFile : public StartedWindowTest, public testing::WithParamInterface<SetupCase> {};

// setup.ini must be written before start, since Form_Load is what reads it.
TEST_P(StartUpSetupFile, RestoresTheChoices) {
  writeWholeFile(program.file("setup.ini"), GetParam().file);
  frmMain& w = start();
  EXPECT_EQ(shownChoices(w), GetParam().choices);
  const std::string folder = GetParam().folder ? GetParam().folder : program.path() + "/output";
  EXPECT_EQ(w.txtPath->text().toStdString(), folder);
}

// The file holds five quoted lines ended by CR LF: bit rate position, sample rate position,
// channel position, folder, format position. In the third case the bit rate list still shows 128
// for position 12, while positions 0, 0 and 8 give 48000, Mono and MPG.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpSetupFile,
    testing::Values(
        SetupCase{"every value", "\"3\"\r\n\"4\"\r\n\"0\"\r\n\"/music/out\"\r\n\"2\"\r\n",
                  "64,22050,Mono,OGG", "/music/out"},
        SetupCase{"an empty folder falls back to the default",
                  "\"3\"\r\n\"4\"\r\n\"0\"\r\n\"\"\r\n\"2\"\r\n", "64,22050,Mono,OGG", nullptr},
        SetupCase{"position 12 of the bit rates keeps 128, the rest applies",
                  "\"12\"\r\n\"0\"\r\n\"0\"\r\n\"/x\"\r\n\"8\"\r\n", "128,48000,Mono,MPG", "/x"},
        SetupCase{"an empty file keeps every default", "", "128,44100,Stereo,MP3", nullptr}));

// An options.ini to write, or none, and the four shared settings expected after start-up.
struct OptionsCase {
  const char* what;
  const char* file;  // nullptr: no options.ini
  int16_t soundReminder, musicCutter;
  int32_t cutStart, cutDuration;
};

void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.what; }

class StartUpOptionsFile : public StartedWindowTest,
                           public testing::WithParamInterface<OptionsCase> {};

// The constructor set SoundReminder and MusicCutter to 1, and the cut times are set to 7 and 8
// here. The missing-file case can then show the first two reset to 0 and the times kept.
TEST_P(StartUpOptionsFile, LoadsTheSharedSettings) {
  shared::CutStart = 7;
  shared::CutDuration = 8;
  if (GetParam().file) writeWholeFile(program.file("options.ini"), GetParam().file);
  start();
  EXPECT_EQ(shared::SoundReminder, GetParam().soundReminder);
  EXPECT_EQ(shared::MusicCutter, GetParam().musicCutter);
  EXPECT_EQ(shared::CutStart, GetParam().cutStart);
  EXPECT_EQ(shared::CutDuration, GetParam().cutDuration);
}

// The times are rounded half to even: 90.5 gives 90 and 91.5 gives 92.
INSTANTIATE_TEST_SUITE_P(Cases, StartUpOptionsFile,
                         testing::Values(OptionsCase{"no file: sound on, no cut, times kept",
                                                     nullptr, 0, 0, 7, 8},
                                         OptionsCase{"halves go to the even neighbour",
                                                     "1\r\n1\r\n90.5\r\n91.5\r\n", 1, 1, 90, 92}));

// After start-up the progress bar has width 0, and both links are drawn in the colour (48,70,84).
// The web link's tooltip is the home page, and its whole caption must fit its width.
TEST_F(StartUp, TheProgressBarIsEmptyAndTheLinksAreSet) {
  frmMain& w = start();
  EXPECT_EQ(w.imgPB->width(), 0);
  EXPECT_EQ(w.lblWeb->caption(), "Quorlin - quorlin.org");
  EXPECT_EQ(w.lblWeb->toolTip(), kHomePage);
  for (QWidget* link : {static_cast<QWidget*>(w.lblWeb), static_cast<QWidget*>(w.lblFeed)})
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(48, 70, 84))
        << link->objectName().toStdString();
  // Legible: the whole caption fits the link's width.
  EXPECT_LE(QFontMetrics(w.lblWeb->font()).horizontalAdvance(w.lblWeb->text()), w.lblWeb->width());
}

// Only objDOS gets both handlers; objSox has neither. The fed lines drive the progress: a duration
// of 00:01:40.00 is 100 seconds, and time=50.00 is 50 percent. The bar is then half of 5415 twips,
// 2707.5, which at 15 twips per pixel is 180.5 and shows as 181. CommandOver clears the duration
// and removes the finished first file from both the list and the report view.
TEST_F(StartUp, CreatesTheDialogObjectAndTheRunnersAndWiresOnlyObjDOS) {
  frmMain& w = start();
  ASSERT_NE(shared::CD, nullptr);
  ASSERT_TRUE(w.objDOS);
  ASSERT_TRUE(w.objSox);
  EXPECT_FALSE(w.objSox->ReceiveOutputs);
  EXPECT_FALSE(w.objSox->CommandOver);
  ASSERT_TRUE(w.objDOS->ReceiveOutputs);
  ASSERT_TRUE(w.objDOS->CommandOver);

  for (const char* path : {"/music/a.flac", "/music/b.flac"}) {
    w.lstFile->addItem(path);
    w.LV->addTopLevelItem(new QTreeWidgetItem(QStringList{path, "FLAC"}));
  }
  w.objDOS->ReceiveOutputs("  Duration: 00:01:40.00, start: 0.000000, bitrate: 720 kb/s\n");
  w.objDOS->ReceiveOutputs("size=     512kB time=50.00 bitrate=  87.7kbits/s\r");
  EXPECT_EQ(w.progressHandlers().FileDuration(), 100);
  EXPECT_EQ(w.lblPB->text(), "50%");
  EXPECT_EQ(w.imgPB->width(), 181) << "5415 / 2 twips";

  w.objDOS->CommandOver();
  EXPECT_EQ(w.progressHandlers().FileDuration(), 0);
  ASSERT_EQ(w.lstFile->count(), 1);
  EXPECT_EQ(w.lstFile->item(0)->text(), "/music/b.flac");
  ASSERT_EQ(w.LV->topLevelItemCount(), 1);
  EXPECT_EQ(w.LV->topLevelItem(0)->text(0), "/music/b.flac");
}

// Timer3 starts at 10 ms with no mask yet. It stops itself after its first tick, having set
// ColourKey to the key colour and applied a mask, so the key is applied once.
TEST_F(StartUp, Timer3AppliesTheColourKeyOnce) {
  frmMain& w = start();
  EXPECT_TRUE(w.Timer3->isActive());
  EXPECT_EQ(w.Timer3->interval(), 10);
  EXPECT_TRUE(w.mask().isEmpty());
  QTRY_VERIFY_WITH_TIMEOUT(!w.Timer3->isActive(), 5000);
  EXPECT_EQ(w.ColourKey, 0xFF00FF);
  EXPECT_FALSE(w.mask().isEmpty());
}

// A lock held by this process makes the window's own attempt find it taken. Form_Load then returns
// false before making runners, choosing defaults or starting Timer3.
TEST_F(StartUp, EndsWithoutDoingAnythingWhileAnotherInstanceHoldsTheLock) {
  platform::InstanceLock other(platform::instanceLockPath());
  ASSERT_EQ(other.state(), platform::InstanceLock::State::Held);
  frmMain w;
  EXPECT_FALSE(w.Form_Load());
  EXPECT_FALSE(w.objDOS);
  EXPECT_EQ(w.cmbBR->currentIndex(), -1) << "no default was set";
  EXPECT_FALSE(w.Timer3->isActive());
}

// A refused folder for the temporary files is told once, at start-up, with the folder that
// serves instead; a usable one is not mentioned.
TEST_F(StartUp, ARefusedTempFolderIsToldOnceWithTheReason) {
  {
    // A usable temp folder raises no box. The window is reset inside the block so the second start
    // builds a fresh one.
    RecordingMessageBoxes boxes;
    start();
    EXPECT_TRUE(boxes.boxes.empty());
    window.reset();
  }
  // Mode 0755 opens the quorlin folder to other users, so start-up must refuse it. It then names
  // the folder tempRoot reports as used instead, in one exclamation box.
  ASSERT_EQ(chmod(runtime.quorlin().c_str(), 0755), 0);
  runtime.setTmpDir(runtime.path());
  RecordingMessageBoxes boxes;
  start();
  const auto used = platform::tempRoot();
  ASSERT_TRUE(used);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Quorlin keeps its temporary files in " + *used + " for now. " +
                                     runtime.quorlin() +
                                     " cannot be used: it is open to other users.");
  EXPECT_EQ(boxes.boxes[0].title, "Quorlin");
  EXPECT_EQ(boxes.boxes[0].style, platform::kMbIconExclamation);
}

// A cache folder that cannot be made is told with the reason the system gave for it: a read-only
// file system, or a parent folder of another user that this user may not write in.
struct Unmakeable {
  // One way a cache folder cannot be made; why is the system's error text the message must end
  // with.
  const char* name;
  bool readOnly;  // else a folder of another user
  const char* why;
};

void PrintTo(const Unmakeable& c, std::ostream* os) { *os << c.name; }

class StartUpUnmakeableCacheFolder : public StartedWindowTest,
                                     public testing::WithParamInterface<Unmakeable> {};

// A read-only 64 KB mount over the cache home, or handing it to another user's id, stops the
// quorlin folder from being made inside it. Either case skips when the environment cannot set it
// up, for example when the mount fails or file modes do not bind this thread. The box must name
// the fallback folder used and the system's reason.
TEST_P(StartUpUnmakeableCacheFolder, IsToldWithTheSystemsReason) {
  const std::string cacheHome = runtime.path() + "/cache";
  ASSERT_EQ(mkdir(cacheHome.c_str(), 0755), 0);
  runtime.setCacheHome(cacheHome);
  runtime.setTmpDir(runtime.path());
  std::unique_ptr<PrivateMount> readOnly;
  std::unique_ptr<FileModesObeyed> obeyed;
  if (GetParam().readOnly) {
    readOnly = std::make_unique<PrivateMount>(cacheHome, "size=64k", /*readOnly=*/true);
    if (!readOnly->ok()) GTEST_SKIP() << readOnly->why();
  } else {
    ASSERT_EQ(chown(cacheHome.c_str(), 65534, 65534), 0);
    obeyed = std::make_unique<FileModesObeyed>();
    if (!obeyed->ok()) GTEST_SKIP() << "file modes cannot be made to bind this thread";
  }
  RecordingMessageBoxes boxes;
  start();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            "Quorlin keeps its temporary files in " + runtime.fallback() + " for now. " +
                cacheHome + "/quorlin cannot be used: it cannot be made: " + GetParam().why + ".");
}

// The last argument names each instance after its name field, such as
// Kinds/StartUpUnmakeableCacheFolder.IsToldWithTheSystemsReason/ReadOnlyFileSystem.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StartUpUnmakeableCacheFolder,
    testing::Values(Unmakeable{"ReadOnlyFileSystem", true, "Read-only file system"},
                    Unmakeable{"FolderOfAnotherUser", false, "Permission denied"}),
    [](const testing::TestParamInfo<Unmakeable>& info) { return std::string(info.param.name); });

// The fallback refused too (another user took its name): both reasons are told, and Quorlin runs
// on without a folder for its temporary files.
TEST_F(StartUp, WithoutAnyPrivateFolderBothReasonsAreTold) {
  // Mode 0755 on the quorlin folder opens it to others, and the 0700 fallback is given to another
  // user. Neither can serve, and one box tells both reasons.
  ASSERT_EQ(mkdir(runtime.quorlin().c_str(), 0755), 0);
  runtime.setTmpDir(runtime.path());
  ASSERT_EQ(mkdir(runtime.fallback().c_str(), 0700), 0);
  ASSERT_EQ(chown(runtime.fallback().c_str(), 65534, 65534), 0);
  RecordingMessageBoxes boxes;
  start();
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            "Quorlin has no private folder for its temporary files, so FLAC files cannot be "
            "converted. " +
                runtime.quorlin() + " cannot be used: it is open to other users. " +
                runtime.fallback() + " cannot be used either: it belongs to another user.");
}

// At 96 dots per inch (the offscreen screen) nothing changes.
TEST_F(StartUp, At96DotsPerInchTheLayoutIsTheDesign) {
  // A twip is 1/1440 inch, so 96 dots per inch give 15 twips per pixel. The window and its 9-point
  // fonts are then exactly as designed.
  ASSERT_FLOAT_EQ(platform::twipsPerPixelX(), 15.0f);
  frmMain& w = start();
  EXPECT_EQ(w.size(), QSize(722, 484));
  EXPECT_DOUBLE_EQ(w.txtPath->font().pointSizeF(), 9.0);
  EXPECT_DOUBLE_EQ(w.lblText->font().pointSizeF(), 9.0);
}

// Pixels of a design length in twips.
int px(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }

// Runs in a child started with a screen of 120 dots per inch (see below); skipped otherwise.
TEST_F(StartUp, ChildAt120DotsPerInch) {
  // At 120 dots per inch there are 1440/120 = 12 twips per pixel, yet every control must keep the
  // pixel rectangle the design gives at 15. px rounds to the nearest pixel, so column 0's 5411
  // twips give 361 and column 1's 1410 give 94. The progress bar is expected at width 0 because it
  // starts empty, and controls without a design position are skipped.
  if (!std::getenv("QUORLIN_TEST_AT_120_DPI")) GTEST_SKIP() << "runs only as the child below";
  ASSERT_FLOAT_EQ(platform::twipsPerPixelX(), 12.0f);
  ASSERT_FLOAT_EQ(platform::twipsPerPixelY(), 12.0f);
  frmMain& w = start();
  EXPECT_EQ(w.size(), QSize(722, 484));
  for (const ControlDesign& c : designLayout().controls) {
    QWidget* widget = w.control(c.name);
    if (!widget || !c.left) continue;
    const int width = c.name == "imgPB" ? 0 : px(*c.width);  // the empty progress bar
    EXPECT_EQ(widget->geometry(), QRect(px(*c.left), px(*c.top), width, px(*c.height))) << c.name;
  }
  // Fonts keep their size in pixels: 9 points at 120 dots per inch are given as 7.2 points.
  EXPECT_NEAR(w.lblText->font().pointSizeF(), 7.2, 1e-4);
  // The text box's size is scaled by 96/120 twice: 9 points give 7.2, then 5.76.
  EXPECT_NEAR(w.txtPath->font().pointSizeF(), 5.76, 1e-4) << "scaled twice";
  EXPECT_EQ(w.LV->columnWidth(0), px(5411));
  EXPECT_EQ(w.LV->columnWidth(1), px(1410));
  // The full progress bar fills its track, not more.
  w.setImgPBWidth(5415);
  EXPECT_EQ(w.imgPB->width(), px(5415));
}

// Runs the test above in a child at 120 dots per inch and requires that it finished, exited with 0
// and passed. The child's output is shown on any failure.
TEST(StartUpAt120DotsPerInch, ControlsKeepTheirPixelSizes) {
  const ChildRun child =
      runTestAt120Dpi("StartUp.ChildAt120DotsPerInch", {{"QUORLIN_TEST_AT_120_DPI", "1"}});
  ASSERT_TRUE(child.finished) << child.output.toStdString();
  EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
  EXPECT_TRUE(child.passed()) << child.output.toStdString();
}

}  // namespace
