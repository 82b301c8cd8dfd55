// Queues converted end to end from the window with the build's real tools: files dropped on the
// list, the Convert button clicked, the event loop left to run until "Done.".
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <filesystem>

#include "RunWindow.h"
#include "engine/ToolCommandLines.h"
#include "mainwindow/PictureArea.h"
#include "mainwindow/ReportListView.h"
#include "shared/SharedSettings.h"
#include "support/AudioFixtures.h"
#include "support/FileUrl.h"
#include "widgets/ClickLabel.h"
#include "widgets/PictureButton.h"

namespace {

// Adds helpers for runs that go from a drop on the list to "Done.", on top of the shown-window
// fixture.
class RunFromWindow : public RunWindowTest {
 protected:
  // Everything a finished run leaves in the window: an empty queue, an empty bar, "Done.", every
  // control enabled, the drop area shown, no decoded WAV, and the output folder opened.
  void expectRunEnded(const std::string& openedFolder) {
    // The output folder is checked through desktop.log.front() only, so the shell entry that opens
    // it must come first in the log; the assertion just before stops front() on an empty log.
    // Empty boxes means neither a failed file nor an error ending the run was reported.
    EXPECT_EQ(w().lstFile->count(), 0);
    EXPECT_EQ(w().LV->topLevelItemCount(), 0);
    EXPECT_EQ(w().lblPB->caption(), "Done.");
    EXPECT_EQ(w().imgPBWidth(), 0);
    EXPECT_FALSE(w().Timer2->isActive());
    for (const auto& [name, enabled] : enabledStates()) EXPECT_TRUE(enabled) << name;
    EXPECT_TRUE(w().picDrag->isVisibleTo(&w()));
    EXPECT_FALSE(std::filesystem::exists(tempFile("tmp.wav")));
    ASSERT_FALSE(desktop.log.empty());
    EXPECT_EQ(desktop.log.front(), "shell:" + openedFolder);
    EXPECT_TRUE(boxes.boxes.empty());
  }

  // Calls once, the first time the encoder runs.
  void onceWhileEncoding(std::function<void()> action) {
    // The flag is captured by value in a mutable lambda, so each call to onceWhileEncoding keeps
    // its own. The probe timer keeps firing for the rest of the test, and once the flag is set
    // every later call returns at once. Comparing ToolExeName with kConvExe tells the encoding
    // step from the steps that prepare a file.
    whileRunning([this, action = std::move(action), done = false]() mutable {
      if (done || !w().runUnderWay() || shared::ToolExeName != engine::kConvExe) return;
      done = true;
      action();
    });
  }

  static std::string tag(const std::map<std::string, std::string>& tags, const char* key) {
    const auto it = tags.find(key);
    return it == tags.end() ? "<none>" : it->second;
  }
};

TEST_F(RunFromWindow, TwoTaggedFlacFilesToMp3) {
  ASSERT_TRUE(fixtures::makeFlac(in + "/first.flac", 3,
                                 {"TITLE=Song", "ARTIST=Band", "ALBUM=Disc", "COMMENT=Nice"}));
  ASSERT_TRUE(fixtures::makeFlac(in + "/second.flac", 2, {"TITLE=Other", "ARTIST=Them"}));
  frmMain& w = startShown();
  dropOnList({in + "/first.flac", in + "/second.flac"});
  ASSERT_EQ(w.lstFile->count(), 2);

  click(w.imgConvert);
  ASSERT_TRUE(waitForDone());

  expectRunEnded(out);
  const auto first = fixtures::probeTags(out + "/first.mp3");
  EXPECT_EQ(tag(first, "title"), "Song");
  EXPECT_EQ(tag(first, "artist"), "Band");
  EXPECT_EQ(tag(first, "album"), "Disc");
  EXPECT_EQ(tag(first, "comment"), "Nice");
  const auto second = fixtures::probeTags(out + "/second.mp3");
  EXPECT_EQ(tag(second, "title"), "Other");
  EXPECT_EQ(tag(second, "artist"), "Them");
  EXPECT_EQ(tag(second, "album"), "<none>");
  EXPECT_NEAR(fixtures::probeDuration(out + "/first.mp3"), 3, 0.15);
  EXPECT_NEAR(fixtures::probeDuration(out + "/second.mp3"), 2, 0.15);
}

// One FLAC and one MP4 input both come out as Vorbis in .ogg files, so each kind of input takes
// the chosen output format.
TEST_F(RunFromWindow, MixedQueueToOgg) {
  ASSERT_TRUE(fixtures::makeFlac(in + "/song.flac", 2, {"TITLE=Song"}));
  ASSERT_TRUE(fixtures::makeMp4(in + "/clip.mp4", 3));
  frmMain& w = startShown();
  w.cmbOF->setCurrentIndex(2);  // OGG
  dropOnList({in + "/song.flac", in + "/clip.mp4"});

  click(w.imgConvert);
  ASSERT_TRUE(waitForDone());

  expectRunEnded(out);
  EXPECT_EQ(fixtures::probeCodec(out + "/song.ogg"), "vorbis");
  EXPECT_EQ(fixtures::probeCodec(out + "/clip.ogg"), "vorbis");
  EXPECT_NEAR(fixtures::probeDuration(out + "/song.ogg"), 2, 0.15);
  EXPECT_NEAR(fixtures::probeDuration(out + "/clip.ogg"), 3, 0.15);
  EXPECT_EQ(tag(fixtures::probeTags(out + "/song.ogg"), "title"), "Song");
}

TEST_F(RunFromWindow, CutterFromTheOptionsFileCutsEveryOutput) {
  // Reminder on, cutter on, from second 1 for 2 seconds.
  writeWholeFile(program.file("options.ini"), "0\r\n1\r\n1\r\n2\r\n");
  ASSERT_TRUE(fixtures::makeFlac(in + "/long.flac", 6));
  ASSERT_TRUE(fixtures::makeMp4(in + "/long2.mp4", 6));
  frmMain& w = startShown();
  // Start-up has already read options.ini, so the cutter is on before the click. Both 6-second
  // inputs must come out at 2 seconds.
  ASSERT_EQ(shared::MusicCutter, 1);
  dropOnList({in + "/long.flac", in + "/long2.mp4"});

  click(w.imgConvert);
  ASSERT_TRUE(waitForDone());

  expectRunEnded(out);
  EXPECT_NEAR(fixtures::probeDuration(out + "/long.mp3"), 2, 0.15);
  EXPECT_NEAR(fixtures::probeDuration(out + "/long2.mp3"), 2, 0.15);
}

TEST_F(RunFromWindow, FileDroppedWhileTheFirstIsEncodingIsConvertedInTheSameRun) {
  ASSERT_TRUE(fixtures::makeFlac(in + "/a.flac", 3, {"TITLE=A"}));
  ASSERT_TRUE(fixtures::makeFlac(in + "/b.flac", 2, {"TITLE=B"}));
  frmMain& w = startShown();
  dropOnList({in + "/a.flac"});
  int queuedAfterDrop = 0;
  // The drop happens while the first file is still being encoded.
  onceWhileEncoding([&] {
    dropOnList({in + "/b.flac"});
    queuedAfterDrop = w.lstFile->count();
  });

  click(w.imgConvert);
  ASSERT_TRUE(waitForDone());

  // A count of 2 shows the first file still sits in the queue while it is encoded, with the
  // dropped one added behind it.
  EXPECT_EQ(queuedAfterDrop, 2);
  expectRunEnded(out);
  EXPECT_EQ(tag(fixtures::probeTags(out + "/a.mp3"), "title"), "A");
  EXPECT_EQ(tag(fixtures::probeTags(out + "/b.mp3"), "title"), "B");
  // Two entries, the folder shell and the sound, mean the end of a run was reached only once.
  EXPECT_EQ(desktop.log.size(), 2u) << "one run: one folder opened, one reminder";
}

// A file named in Latin-1 ("café" with the byte 0xE9) dropped from a file manager, which sends
// the byte as "%E9", is converted to an output whose name holds the same byte; so is a FLAC file
// of such a name (decoded by SoX first), and a UTF-8 name keeps its own bytes.
TEST_F(RunFromWindow, NamesThatAreNotUtf8AreConvertedToOutputsOfTheSameBytes) {
  const std::string latin1Clip = in + "/caf\xe9 cr\xe8me.mp4";
  const std::string latin1Flac = in + "/\xc9t\xe9.flac";
  const std::string utf8Flac = in + "/caf\xc3\xa9.flac";
  ASSERT_TRUE(fixtures::makeMp4(latin1Clip, 2));
  ASSERT_TRUE(fixtures::makeFlac(latin1Flac, 2, {"TITLE=Summer"}));
  ASSERT_TRUE(fixtures::makeFlac(utf8Flac, 3));
  // Guards the premise that the drop carries the byte percent-encoded, so the window must decode
  // the URL back to the same bytes.
  ASSERT_TRUE(fileUrl(latin1Clip).toEncoded().endsWith("/caf%E9%20cr%E8me.mp4"));
  frmMain& w = startShown();
  dropOnList({latin1Clip, latin1Flac, utf8Flac});
  ASSERT_EQ(w.lstFile->count(), 3);

  click(w.imgConvert);
  ASSERT_TRUE(waitForDone());

  expectRunEnded(out);
  EXPECT_NEAR(fixtures::probeDuration(out + "/caf\xe9 cr\xe8me.mp3"), 2, 0.15);
  EXPECT_NEAR(fixtures::probeDuration(out + "/\xc9t\xe9.mp3"), 2, 0.15);
  EXPECT_EQ(tag(fixtures::probeTags(out + "/\xc9t\xe9.mp3"), "title"), "Summer");
  EXPECT_NEAR(fixtures::probeDuration(out + "/caf\xc3\xa9.mp3"), 3, 0.15);
  // Listing the output folder shows there are exactly three outputs, with no stray temporary file
  // or copy under another encoding. The names are sorted because directory order is unspecified.
  std::vector<std::string> outputs;
  for (const auto& entry : std::filesystem::directory_iterator(out))
    outputs.push_back(entry.path().filename().string());
  std::sort(outputs.begin(), outputs.end());
  EXPECT_EQ(outputs,
            (std::vector<std::string>{"caf\xc3\xa9.mp3", "caf\xe9 cr\xe8me.mp3", "\xc9t\xe9.mp3"}));
}

// The path box is read again for each file. Changing it while the first file is encoding sends
// only the second output to the new folder, and that folder is the one opened at the end.
TEST_F(RunFromWindow, OutputFolderChangedDuringTheRunTakesTheNextFile) {
  const std::string later = media.file("later");
  std::filesystem::create_directory(later);
  ASSERT_TRUE(fixtures::makeFlac(in + "/a.flac", 3));
  ASSERT_TRUE(fixtures::makeMp4(in + "/b.mp4", 2));
  frmMain& w = startShown();
  dropOnList({in + "/a.flac", in + "/b.mp4"});
  onceWhileEncoding([&] { w.txtPath->setText(QString::fromStdString(later)); });

  click(w.imgConvert);
  ASSERT_TRUE(waitForDone());

  expectRunEnded(later);
  EXPECT_TRUE(std::filesystem::exists(out + "/a.mp3"));
  EXPECT_FALSE(std::filesystem::exists(out + "/b.mp3"));
  EXPECT_TRUE(std::filesystem::exists(later + "/b.mp3"));
  EXPECT_FALSE(std::filesystem::exists(later + "/a.mp3"));
}

}  // namespace
