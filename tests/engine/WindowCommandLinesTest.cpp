#include <gtest/gtest.h>

#include <cstdlib>

#include "FakeConversionWindow.h"
#include "engine/WindowCommandLines.h"
#include "platform/ProgramFolder.h"
#include "shared/SharedSettings.h"
#include "support/TempFolder.h"

using Choice = ConversionWindow::Choice;

// Lines built from a fake window, with the program folder at /App and a private temp root.
class WindowCommandLines : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    if (old) oldRuntime_ = old;
    setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    platform::setProgramFolder("/App");
    shared::MusicCutter = 0;
    shared::CutStart = 0;
    shared::CutDuration = 0;
    window.queue("/v/clip.avi");
  }
  void TearDown() override {
    platform::setProgramFolder("");
    if (oldRuntime_) {
      setenv("XDG_RUNTIME_DIR", oldRuntime_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    shared::MusicCutter = 0;
  }

  std::string tempRoot() const { return runtime_.path() + "/quorlin"; }
  std::string wav() const { return tempRoot() + "/tmp/tmp.wav"; }

  FakeConversionWindow window;

 private:
  TempFolder runtime_;
  std::optional<std::string> oldRuntime_;
};

TEST_F(WindowCommandLines, TempWavLiesInTheTmpFolderOfTheTempRoot) {
  EXPECT_EQ(engine::tempWavPath(), wav());
  EXPECT_EQ(engine::tempFilesFolder(), tempRoot() + "/tmp");
}

TEST_F(WindowCommandLines, ReadTheHeadOfTheQueueAndTheChoicesOfThisMoment) {
  window.queue("/v/next.avi");
  EXPECT_EQ(engine::otherEncoderLine(window, "/Out/"),
            R"(/App/data/conv -i "/v/clip.avi" -y -vn -ab 128k -ar 44100 -ac 2 )"
            R"(-map_meta_data "/v/clip.avi":"/Out/clip.mp3" "/Out/clip.mp3")");

  window.positions[Choice::cmbOF] = 8;
  window.texts[Choice::cmbBR] = "320";
  window.texts[Choice::cmbR] = "8000";
  window.positions[Choice::cmbChannel] = 0;
  shared::MusicCutter = 1;
  shared::CutStart = 30;
  shared::CutDuration = 90;
  window.lstFileRemoveFirst();
  EXPECT_EQ(engine::otherEncoderLine(window, "/New/"),
            R"(/App/data/conv -i "/v/next.avi" -ss 30 -t 90 -y -vn -ab 320k -ar 8000 -ac 1 )"
            R"("/New/next.mpg")");
}

TEST_F(WindowCommandLines, FlacInputIsEncodedFromTheTempWavWithItsTags) {
  window.lstFile = {"/m/song.flac"};
  window.positions[Choice::cmbOF] = 1;
  EXPECT_EQ(engine::flacEncoderLine(window, "/Out/", {"Song", "Band", "", ""}),
            "/App/data/conv -i " + wav() +
                R"( -y -vn -acodec wmav1 -title "Song" -author "Band" -album "" -comment "" )"
                R"("/Out/song.wma")");
  EXPECT_EQ(engine::tagDumpLine(window), R"(/App/data/soxi -a "/m/song.flac")");
  EXPECT_EQ(engine::decodeLine(window), R"(/App/data/sox "/m/song.flac" )" + wav());
}

TEST_F(WindowCommandLines, NoEncoderLineWithoutAFormat) {
  window.positions[Choice::cmbOF] = -1;
  EXPECT_EQ(engine::otherEncoderLine(window, "/Out/"), std::nullopt);
  EXPECT_EQ(engine::flacEncoderLine(window, "/Out/", {}), std::nullopt);
}

TEST_F(WindowCommandLines, NoFlacLinesWithoutAUsableTempRoot) {
  // A runtime folder whose quorlin entry is a plain file cannot hold the temp files.
  writeWholeFile(tempRoot(), "not a folder");
  window.lstFile = {"/m/song.flac"};
  EXPECT_EQ(engine::tempWavPath(), std::nullopt);
  EXPECT_EQ(engine::decodeLine(window), std::nullopt);
  EXPECT_EQ(engine::flacEncoderLine(window, "/Out/", {}), std::nullopt);
  EXPECT_TRUE(engine::otherEncoderLine(window, "/Out/").has_value());
}
