/*
 * Drives ProgressHandlers with pieces of encoder output as they would arrive, over a
 * FakeConversionWindow that records every bar width and caption. objDOS_ReceiveOutputs takes the
 * file's length once, from a "Duration: " figure or from the cutter settings. For each piece
 * holding "time=" it also sets the bar and caption. objDOS_CommandOver ends the file and clears
 * the length. The shared cutter settings are reset around every test because the handlers read
 * them and some tests change them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "FakeConversionWindow.h"
#include "engine/ProgressHandlers.h"
#include "engine/WindowCommandLines.h"
#include "shared/SharedSettings.h"
#include "support/PrivateFolders.h"
#include "support/TempFolder.h"

namespace {

// 00:03:25.77 rounds to 206 seconds, the length most tests divide by.
const std::string kDurationPiece = "  Duration: 00:03:25.77, start: 0.000000, bitrate: 1411 kb/s\n";

}  // namespace

// The handlers over a fake window, with the cutter off and a private temp root.
class ProgressHandlersTest : public testing::Test {
 protected:
  // The cutter settings are process-wide, so each test starts and ends with them off, keeping one
  // test's values out of the next.
  void SetUp() override {
    shared::MusicCutter = 0;
    shared::CutDuration = 0;
  }
  void TearDown() override {
    shared::MusicCutter = 0;
    shared::CutDuration = 0;
  }

  // Checks only the last width and caption written. The full bar is 5415 twips, so a width is that
  // share of 5415.
  void expectShown(float width, const std::string& caption) {
    ASSERT_FALSE(window.widths.empty());
    ASSERT_FALSE(window.captions.empty());
    EXPECT_NEAR(window.widths.back(), width, 0.01);
    EXPECT_EQ(window.captions.back(), caption);
  }

  // window is declared before handlers, so it is built first; handlers is constructed with it.
  FakeConversionWindow window;
  ProgressHandlers handlers{window};

 private:
  PrivateFolders runtime_;
};

TEST_F(ProgressHandlersTest, LengthLineThenProgressLine) {
  handlers.objDOS_ReceiveOutputs(kDurationPiece);
  EXPECT_EQ(handlers.FileDuration(), 206);
  EXPECT_TRUE(window.captions.empty());  // no "time=" yet: the display stays

  // 68.59 rounds to 69 seconds; 69 / 206 of 5415 is about 1813.76, and 33.49% is shown as "33.4%".
  handlers.objDOS_ReceiveOutputs("size=    1024kB time=68.59 bitrate= 122.3kbits/s\r");
  expectShown(1813.76f, "33.4%");
}

TEST_F(ProgressHandlersTest, EndAndPastTheEndShowAFullBar) {
  handlers.objDOS_ReceiveOutputs(kDurationPiece);
  // 205.90 rounds to 206, the whole length; 210 goes past it, and the bar still stops at full.
  handlers.objDOS_ReceiveOutputs("time=205.90 ");
  expectShown(5415.0f, "100%");
  handlers.objDOS_ReceiveOutputs("time=210.00 ");
  expectShown(5415.0f, "100%");
}

TEST_F(ProgressHandlersTest, LengthAndTimeInOnePieceUseTheNewLength) {
  // The length is taken before the time within one piece, so 103 / 206 fills half of 5415.
  handlers.objDOS_ReceiveOutputs(kDurationPiece + "size= 1kB time=103.00 bitrate=1.0kbits/s\r");
  EXPECT_EQ(handlers.FileDuration(), 206);
  expectShown(2707.5f, "50%");
}

TEST_F(ProgressHandlersTest, TheLengthIsReadOncePerFile) {
  handlers.objDOS_ReceiveOutputs(kDurationPiece);
  // A second length for the same file is ignored until objDOS_CommandOver clears it.
  handlers.objDOS_ReceiveOutputs("  Duration: 00:00:10.00, start: 0.000000\n");
  EXPECT_EQ(handlers.FileDuration(), 206);
}

TEST_F(ProgressHandlersTest, WithoutALengthEveryFigureShowsAFullBar) {
  // N/A gives no length, so FileDuration stays 0 and any time then fills the bar.
  handlers.objDOS_ReceiveOutputs("  Duration: N/A, bitrate: N/A\n");
  EXPECT_EQ(handlers.FileDuration(), 0);
  handlers.objDOS_ReceiveOutputs("time=3.00 ");
  expectShown(5415.0f, "100%");
}

TEST_F(ProgressHandlersTest, LengthSplitAcrossTwoPiecesIsNotRecognised) {
  // The key is at the very end of the piece with nothing after it, and the next piece lacks the
  // key. No length is read, so time=10 fills the bar.
  handlers.objDOS_ReceiveOutputs("Input #0, wav\n  Duration: ");
  handlers.objDOS_ReceiveOutputs("00:03:25.77, start: 0.000000 time=10.00 ");
  EXPECT_EQ(handlers.FileDuration(), 0);
  expectShown(5415.0f, "100%");

  FakeConversionWindow other;
  ProgressHandlers split{other};
  // Half a figure, "00:0", is no valid length, and the rest carries no key.
  split.objDOS_ReceiveOutputs("  Duration: 00:0");
  split.objDOS_ReceiveOutputs("3:25.77, start: 0.000000\n");
  EXPECT_EQ(split.FileDuration(), 0);
}

TEST_F(ProgressHandlersTest, FigureSplitAcrossTwoPieces) {
  handlers.objDOS_ReceiveOutputs(kDurationPiece);
  // The first piece ends inside the figure: its beginning is read on its own, and the rest,
  // which has no "time=" before it, changes nothing.
  handlers.objDOS_ReceiveOutputs("size=    1024kB time=6");
  // Only "6" is read: 6 / 206 of 5415 is about 157.72, or 2.91%.
  expectShown(157.7184f, "2.91%");
  handlers.objDOS_ReceiveOutputs("8.59 bitrate= 122.3kbits/s\r");
  EXPECT_EQ(window.captions.size(), 1u);

  // A key split across two pieces is seen in neither.
  handlers.objDOS_ReceiveOutputs("size=    2048kB tim");
  handlers.objDOS_ReceiveOutputs("e=137.00 bitrate= 122.3kbits/s\r");
  EXPECT_EQ(window.captions.size(), 1u);
}

TEST_F(ProgressHandlersTest, CutterLengthComesFromTheSettingsWhateverThePieceHolds) {
  // With the cutter on, the length is CutDuration and not the 206 in the piece, so 15 s of 30 is
  // half.
  shared::MusicCutter = 1;
  shared::CutDuration = 30;
  handlers.objDOS_ReceiveOutputs(kDurationPiece);
  EXPECT_EQ(handlers.FileDuration(), 30);
  handlers.objDOS_ReceiveOutputs("time=15.00 ");
  expectShown(2707.5f, "50%");
}

TEST_F(ProgressHandlersTest, CutterLengthIsSetByTheFirstPieceOfAll) {
  shared::MusicCutter = 1;
  shared::CutDuration = 30;
  // Even a piece with no length line fixes the cutter length. The later change to CutDuration does
  // not reach this file.
  handlers.objDOS_ReceiveOutputs("conv version 1\n");
  EXPECT_EQ(handlers.FileDuration(), 30);
  shared::CutDuration = 60;  // changed later: the file keeps its length
  handlers.objDOS_ReceiveOutputs("time=15.00 ");
  expectShown(2707.5f, "50%");
}

TEST_F(ProgressHandlersTest, CutOfZeroLengthShowsAFullBar) {
  shared::MusicCutter = 1;
  // A cut of zero gives a zero length, shown like an unknown one.
  shared::CutDuration = 0;
  handlers.objDOS_ReceiveOutputs(kDurationPiece);
  handlers.objDOS_ReceiveOutputs("time=1.00 ");
  expectShown(5415.0f, "100%");
  EXPECT_EQ(handlers.FileDuration(), 0);
}

TEST_F(ProgressHandlersTest, PieceWithoutTimeLeavesTheDisplay) {
  handlers.objDOS_ReceiveOutputs(kDurationPiece);
  handlers.objDOS_ReceiveOutputs("time=103.00 ");
  // Neither a piece without "time=" nor an empty piece writes to the bar or caption.
  handlers.objDOS_ReceiveOutputs("Output #0, mp3, to '/Out/song.mp3':\n");
  handlers.objDOS_ReceiveOutputs("");
  EXPECT_EQ(window.widths.size(), 1u);
  EXPECT_EQ(window.captions.size(), 1u);
}

TEST_F(ProgressHandlersTest, CompletionTakesTheFileOffTheQueueAndDeletesTheTempWav) {
  window.queue("/m/a.flac");
  window.queue("/m/b.flac");
  // The temp wav lives in the engine's temp folder, which must exist before the file can be
  // written there.
  const auto folder = engine::tempFilesFolder();
  ASSERT_TRUE(folder.has_value());
  std::filesystem::create_directories(*folder);
  writeWholeFile(*engine::tempWavPath(), "RIFF");
  handlers.objDOS_ReceiveOutputs(kDurationPiece);
  handlers.objDOS_ReceiveOutputs("time=103.00 ");

  // Completion removes entry 0 from both lstFile and the LV rows, deletes the temp wav and sets
  // the length back to 0, so the next Duration line is read.
  handlers.objDOS_CommandOver();
  EXPECT_EQ(window.lstFile, std::vector<std::string>{"/m/b.flac"});
  EXPECT_EQ(window.LVRows, std::vector<std::string>{"/m/b.flac"});
  EXPECT_FALSE(fileExists(*engine::tempWavPath()));
  EXPECT_EQ(handlers.FileDuration(), 0);
  // The bar and caption stay as they were.
  EXPECT_EQ(window.captions.size(), 1u);

  // The next file's length is read again.
  handlers.objDOS_ReceiveOutputs("  Duration: 00:00:10.00, start: 0.000000\n");
  EXPECT_EQ(handlers.FileDuration(), 10);
}

TEST_F(ProgressHandlersTest, CompletionWithAnEmptyQueueDoesNothing) {
  handlers.objDOS_ReceiveOutputs(kDurationPiece);
  // With nothing queued both removals are skipped, and only the length is cleared.
  handlers.objDOS_CommandOver();
  EXPECT_TRUE(window.lstFile.empty());
  EXPECT_TRUE(window.LVRows.empty());
  EXPECT_EQ(handlers.FileDuration(), 0);
}
