#include <gtest/gtest.h>

#include <cstdlib>

#include "FakeConversionWindow.h"
#include "engine/WindowCommandLines.h"
#include "platform/InstanceFolder.h"
#include "platform/ProgramFolder.h"
#include "shared/SharedSettings.h"
#include "support/PrivateFolders.h"
#include "support/TempFolder.h"

using Choice = ConversionWindow::Choice;

// Lines built from a fake window, with the program folder at /App and a private temp root.
class WindowCommandLines : public testing::Test {
 protected:
  void SetUp() override {
    platform::setProgramFolder("/App");
    shared::MusicCutter = 0;
    shared::CutStart = 0;
    shared::CutDuration = 0;
    window.queue("/v/clip.avi");
  }
  void TearDown() override {
    platform::setProgramFolder("");
    shared::MusicCutter = 0;
  }

  std::string tempRoot() const { return runtime_.path() + "/quorlin"; }
  std::string wav() const { return *engine::tempWavPath(); }

  FakeConversionWindow window;
  PrivateFolders runtime_;
};

// The temporary files lie in this process's own folder of the temp root, the same one each time.
TEST_F(WindowCommandLines, TempFilesLieInTheOwnFolderInTheTempRoot) {
  const auto own = platform::instanceFolder();
  ASSERT_TRUE(own);
  EXPECT_EQ(own->rfind(tempRoot() + "/run-", 0), 0u) << *own;
  EXPECT_EQ(engine::tempFilesFolder(), *own + "/tmp");
  EXPECT_EQ(engine::tempWavPath(), *own + "/tmp/tmp.wav");
  EXPECT_EQ(engine::tagDumpPath(), *own + "/11.txt");
  EXPECT_EQ(platform::instanceFolder(), own);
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

// The usual folder refused: the FLAC lines use the fresh private folder that serves instead, the
// same one for every line.
TEST_F(WindowCommandLines, FlacLinesUseTheFolderThatServesInPlaceOfARefusedOne) {
  writeWholeFile(tempRoot(), "not a folder");
  runtime_.setTmpDir(runtime_.path());
  window.lstFile = {"/m/song.flac"};
  const auto wavPath = engine::tempWavPath();
  ASSERT_TRUE(wavPath);
  EXPECT_NE(wavPath->rfind(tempRoot() + "/", 0), 0u) << *wavPath;
  EXPECT_EQ(engine::decodeLine(window), R"(/App/data/sox "/m/song.flac" )" + *wavPath);
  const auto line = engine::flacEncoderLine(window, "/Out/", {});
  ASSERT_TRUE(line);
  EXPECT_NE(line->find(" -i " + *wavPath + " "), std::string::npos) << *line;
}

// No private folder at all (the usual one refused, and none can be made): no FLAC lines, while
// other input, which needs no temporary file, keeps its line.
TEST_F(WindowCommandLines, NoFlacLinesWithoutAnyPrivateFolder) {
  writeWholeFile(tempRoot(), "not a folder");
  runtime_.setTmpDir(runtime_.path() + "/missing");
  window.lstFile = {"/m/song.flac"};
  EXPECT_EQ(engine::tempWavPath(), std::nullopt);
  EXPECT_EQ(engine::tagDumpPath(), std::nullopt);
  EXPECT_EQ(engine::decodeLine(window), std::nullopt);
  EXPECT_EQ(engine::flacEncoderLine(window, "/Out/", {}), std::nullopt);
  window.lstFile = {"/m/song.wav"};
  EXPECT_TRUE(engine::otherEncoderLine(window, "/Out/").has_value());
}
