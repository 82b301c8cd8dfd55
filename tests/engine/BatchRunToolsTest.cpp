// The batch run end to end with the real tools of the program folder (soxi, sox, conv), a fake
// window, and the recording shell and sound.
#include <gtest/gtest.h>

#include <filesystem>

#include "BatchRunFixture.h"
#include "engine/WindowCommandLines.h"
#include "platform/InstanceFolder.h"
#include "platform/MessageBox.h"
#include "platform/TempRoot.h"
#include "support/FileSizeLimit.h"

namespace batchrun {
namespace {

using Choice = ConversionWindow::Choice;

class BatchRunTools : public BatchRunFixture {
 protected:
  void expectLength(const std::string& path, double seconds, double slack = 0.15) {
    EXPECT_NEAR(probeDuration(path), seconds, slack) << path;
  }
  void expectRunEnded() {
    const auto tail = endOfRunLog(window.txtPath, true);
    EXPECT_EQ(logTail(tail.size()), tail);
    EXPECT_EQ(logCount("caption:Done."), 1);
    EXPECT_FALSE(run.running());
  }
};

TEST_F(BatchRunTools, TwoTaggedFlacFilesToMp3) {
  makeFlac(in + "/first.flac", 3, {"TITLE=Song", "ARTIST=Band", "ALBUM=Disc", "COMMENT=Nice"});
  makeFlac(in + "/second.flac", 2, {"TITLE=Other", "ALBUMARTIST=Various"});
  window.queue(in + "/first.flac");
  window.queue(in + "/second.flac");

  EXPECT_TRUE(run.ConvertFiles());

  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(window.lstFile.empty());
  EXPECT_TRUE(window.LVRows.empty());
  expectRunEnded();

  const auto first = probeTags(out + "/first.mp3");
  EXPECT_EQ(first.count("title") ? first.at("title") : "", "Song");
  EXPECT_EQ(first.count("artist") ? first.at("artist") : "", "Band");
  EXPECT_EQ(first.count("album") ? first.at("album") : "", "Disc");
  EXPECT_EQ(first.count("comment") ? first.at("comment") : "", "Nice");
  expectLength(out + "/first.mp3", 3);

  // The second file's own tags only: ARTIST from inside ALBUMARTIST, nothing of the first file.
  const auto second = probeTags(out + "/second.mp3");
  EXPECT_EQ(second.count("title") ? second.at("title") : "", "Other");
  EXPECT_EQ(second.count("artist") ? second.at("artist") : "", "Various");
  EXPECT_EQ(second.count("album"), 0u);
  EXPECT_EQ(second.count("comment"), 0u);
  expectLength(out + "/second.mp3", 2);

  // The decoded WAV is gone; the tag dump of the last FLAC file stays, with a final CR LF.
  EXPECT_FALSE(std::filesystem::exists(*engine::tempWavPath()));
  EXPECT_EQ(readWholeFile(*engine::tagDumpPath()), "TITLE=Other\nALBUMARTIST=Various\n\r\n");
  EXPECT_EQ(treeOf(out), (std::vector<std::string>{"first.mp3", "second.mp3"}));
  EXPECT_TRUE(treeOf(cwd).empty());

  // The busy bar runs through the tag dump and is off while the encoder runs.
  EXPECT_EQ(toolSteps, (std::vector<std::string>{"soxi Timer2:on", "conv Timer2:off",
                                                 "soxi Timer2:on", "conv Timer2:off"}));
  EXPECT_EQ(logCount("caption:Preparing Files..."), 2);
}

// A tag dump far longer than the pipe holds (embedded lyrics): the title written after it still
// reaches the output, so nothing soxi printed before it ended may be lost.
TEST_F(BatchRunTools, ATitleAfterA120KBTagReachesTheOutput) {
  const std::string lyrics(120 * 1024, 'l');
  makeFlac(in + "/lyrics.flac", 1, {"LYRICS=" + lyrics, "TITLE=Song", "ARTIST=Band"});
  window.queue(in + "/lyrics.flac");

  run.ConvertFiles();

  EXPECT_TRUE(boxes.boxes.empty());
  expectRunEnded();
  const auto tags = probeTags(out + "/lyrics.mp3");
  EXPECT_EQ(tags.count("title") ? tags.at("title") : "", "Song");
  EXPECT_EQ(tags.count("artist") ? tags.at("artist") : "", "Band");
  EXPECT_EQ(readWholeFile(*engine::tagDumpPath()),
            "LYRICS=" + lyrics + "\nTITLE=Song\nARTIST=Band\n\r\n");
}

TEST_F(BatchRunTools, MixedQueueToOgg) {
  window.positions[Choice::cmbOF] = 2;
  makeFlac(in + "/song.flac", 2, {"TITLE=Song"});
  makeMp4(in + "/clip.mp4", 3, "Clip");
  window.queue(in + "/song.flac");
  window.queue(in + "/clip.mp4");

  run.ConvertFiles();

  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(window.lstFile.empty());
  expectRunEnded();
  EXPECT_EQ(probeCodec(out + "/song.ogg"), "vorbis");
  EXPECT_EQ(probeCodec(out + "/clip.ogg"), "vorbis");
  expectLength(out + "/song.ogg", 2);
  expectLength(out + "/clip.ogg", 3);
  EXPECT_EQ(probeTags(out + "/song.ogg")["title"], "Song");
  EXPECT_EQ(probeTags(out + "/clip.ogg")["title"], "Clip");  // copied from the source
  // Each file takes its own path: only the FLAC file goes through soxi.
  EXPECT_EQ(toolSteps, (std::vector<std::string>{"soxi Timer2:on", "conv Timer2:off"}));
  EXPECT_EQ(readWholeFile(*engine::tagDumpPath()), "TITLE=Song\n\r\n");
  EXPECT_FALSE(std::filesystem::exists(*engine::tempWavPath()));
}

TEST_F(BatchRunTools, CutterCutsEveryOutput) {
  shared::MusicCutter = 1;
  shared::CutStart = 2;
  shared::CutDuration = 3;
  makeFlac(in + "/long.flac", 8);
  makeMp4(in + "/long2.mp4", 8, "Long");
  window.queue(in + "/long.flac");
  window.queue(in + "/long2.mp4");

  run.ConvertFiles();

  EXPECT_TRUE(window.lstFile.empty());
  expectRunEnded();
  expectLength(out + "/long.mp3", 3);
  expectLength(out + "/long2.mp3", 3);
}

// A file queued while the first one is encoding (as a drop would, through the message loop) is
// converted in the same run.
TEST_F(BatchRunTools, FileQueuedDuringTheRunIsConvertedInTheSameRun) {
  makeFlac(in + "/a.flac", 2, {"TITLE=A"});
  makeFlac(in + "/b.flac", 2, {"TITLE=B"});
  window.queue(in + "/a.flac");
  bool dropped = false;
  onEncoderOutput = [&](const std::string&) {
    if (dropped) return;
    dropped = true;
    loop.post([&] { window.queue(in + "/b.flac"); });
  };

  run.ConvertFiles();

  EXPECT_TRUE(dropped);
  EXPECT_TRUE(window.lstFile.empty());
  expectRunEnded();
  EXPECT_EQ(logCount("caption:Preparing Files..."), 2);
  EXPECT_EQ(probeTags(out + "/a.mp3")["title"], "A");
  EXPECT_EQ(probeTags(out + "/b.mp3")["title"], "B");
}

// txtPath changed while the first file encodes: the next file goes to the new folder, and the
// folder opened at the end is the new one.
TEST_F(BatchRunTools, OutputFolderChangedDuringTheRun) {
  const std::string newOut = dir.file("new-out");
  std::filesystem::create_directory(newOut);
  makeFlac(in + "/a.flac", 2);
  makeMp4(in + "/b.mp4", 2, "B");
  window.queue(in + "/a.flac");
  window.queue(in + "/b.mp4");
  bool changed = false;
  onEncoderOutput = [&](const std::string&) {
    if (changed) return;
    changed = true;
    loop.post([&] { window.txtPath = newOut; });
  };

  run.ConvertFiles();

  EXPECT_TRUE(window.lstFile.empty());
  EXPECT_EQ(treeOf(out), std::vector<std::string>{"a.mp3"});
  EXPECT_EQ(treeOf(newOut), std::vector<std::string>{"b.mp3"});
  expectRunEnded();
  EXPECT_EQ(logCount("shell:" + newOut), 1);
}

// Inputs the tools cannot read: each fails, leaves the queue and is named in the one message at
// the end, and the good files around them convert. Nothing is written outside the output folder.
TEST_F(BatchRunTools, BadInputsLeaveTheQueueAndGoodOnesConvert) {
  const std::string odd = in + "/-\"odd\" name.flac";
  makeFlac(in + "/good1.flac", 2, {"TITLE=Good1"});
  makeFlac(odd, 2, {"TITLE=Odd"});
  makeFlac(in + "/good2.flac", 2);
  writeWholeFile(in + "/corrupt.flac", "fLaC" + std::string(4000, '\x5a'));
  writeWholeFile(in + "/empty.flac", "");
  writeWholeFile(in + "/text.mp3", "This is not music.\n");
  makeFlac(in + "/vanished.flac", 2);
  makeMp4(in + "/good3.mp4", 2, "Good3");
  for (const char* name : {"good1.flac", "corrupt.flac", "empty.flac", "text.mp3", "vanished.flac",
                           "-\"odd\" name.flac", "good3.mp4", "good2.flac"}) {
    window.queue(in + "/" + name);
  }
  std::filesystem::remove(in + "/vanished.flac");
  const auto before = treeOf(dir.path());

  run.ConvertFiles();

  EXPECT_TRUE(window.lstFile.empty());
  EXPECT_TRUE(window.LVRows.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "4 of 8 files could not be converted:\n" + in + "/corrupt.flac\n" +
                                     in + "/empty.flac\n" + in + "/text.mp3\n" + in +
                                     "/vanished.flac");
  expectRunEnded();
  expectLength(out + "/good1.mp3", 2);
  expectLength(out + "/-\"odd\" name.mp3", 2);
  expectLength(out + "/good3.mp3", 2);
  expectLength(out + "/good2.mp3", 2);
  EXPECT_EQ(probeTags(out + "/-\"odd\" name.mp3")["title"], "Odd");
  EXPECT_EQ(treeOf(out),
            (std::vector<std::string>{"-\"odd\" name.mp3", "good1.mp3", "good2.mp3", "good3.mp3"}));

  // Outside the output folder and the temp root nothing new: the inputs as they were, and an
  // empty current directory.
  std::vector<std::string> after;
  for (const auto& path : treeOf(dir.path())) {
    if (path.rfind("out/", 0) == 0) continue;
    after.push_back(path);
  }
  EXPECT_EQ(after, before);
  EXPECT_EQ(treeOf(*platform::instanceFolder()),
            (std::vector<std::string>{"11.txt", "lock", "tmp"}));
}

// A decoded WAV left over from an earlier run is never encoded under the name of a FLAC file
// that cannot be decoded.
TEST_F(BatchRunTools, LeftOverDecodedWavIsNotEncodedForAnUndecodableFile) {
  ASSERT_EQ(platform::tempRoot(), tempRootPath());  // made private, as the run wants it
  std::filesystem::create_directories(*engine::tempFilesFolder());
  makeFlac(in + "/earlier.flac", 2);
  ASSERT_EQ(runProgram({"sox", in + "/earlier.flac", *engine::tempWavPath()}).exitCode, 0);
  writeWholeFile(in + "/corrupt.flac", "fLaC" + std::string(4000, '\x5a'));
  window.queue(in + "/corrupt.flac");

  run.ConvertFiles();

  EXPECT_TRUE(window.lstFile.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "1 of 1 file could not be converted:\n" + in + "/corrupt.flac");
  EXPECT_TRUE(treeOf(out).empty());
}

// The decoded WAV runs out of room (the tools inherit a file size limit far below the long file's
// WAV, as a full temp disk would stop them): that file is named and never encoded, while a file
// whose WAV fits converts whole.
TEST_F(BatchRunTools, ADecodeCutShortByAFullDiskIsNeverEncoded) {
  makeFlac(in + "/long.flac", 3);   // a WAV of about 530 KB
  makeFlac(in + "/short.flac", 1);  // about 176 KB
  window.queue(in + "/long.flac");
  window.queue(in + "/short.flac");

  {
    FileSizeLimit limit(200 * 1024);
    ASSERT_TRUE(limit.ok());
    run.ConvertFiles();
  }

  EXPECT_TRUE(window.lstFile.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "1 of 2 files could not be converted:\n" + in + "/long.flac");
  EXPECT_EQ(treeOf(out), std::vector<std::string>{"short.mp3"});
  EXPECT_NEAR(fixtures::decodedSeconds(out + "/short.mp3"), 1, 0.02);
  EXPECT_FALSE(std::filesystem::exists(*engine::tempWavPath()));
}

// The encoder is not there: the runner's one message, then the end of the run; the queue keeps
// every file. Whatever the first file's kind.
class EncoderMissing : public BatchRunTools, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    BatchRunTools::SetUp();
    std::filesystem::create_directories(program.file("data"));
    for (const char* tool : {"soxi", "sox"}) {
      std::filesystem::create_symlink(std::string(QUORLIN_PROGRAM_DIR) + "/data/" + tool,
                                      program.file("data/") + tool);
    }
    platform::setProgramFolder(program.path());
  }
  TempFolder program;
};

TEST_P(EncoderMissing, OneMessageAndAnOrderlyEnd) {
  const bool flacFirst = GetParam();
  makeFlac(in + "/a.flac", 1, {"TITLE=A"});
  makeMp4(in + "/b.mp4", 1, "B");
  window.queue(in + (flacFirst ? "/a.flac" : "/b.mp4"));
  window.queue(in + (flacFirst ? "/b.mp4" : "/a.flac"));

  run.ConvertFiles();

  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "File or command not found");
  EXPECT_EQ(boxes.boxes[0].title, "Quorlin");
  EXPECT_EQ(boxes.boxes[0].style, platform::kMbIconStop);
  EXPECT_EQ(window.lstFile.size(), 2u);
  EXPECT_EQ(window.LVRows.size(), 2u);
  EXPECT_EQ(logCount("caption:Preparing Files..."), 1);
  std::vector<std::string> tail{"shell:" + out, "sound:" + program.path() + "/sound.wav"};
  for (const char* entry :
       {"picDrag:shown", "Timer2:off", "controlsEnabled", "width:0", "caption:Done."}) {
    tail.push_back(entry);
  }
  EXPECT_EQ(logTail(tail.size()), tail);
  EXPECT_TRUE(treeOf(out).empty());
}

INSTANTIATE_TEST_SUITE_P(FirstFile, EncoderMissing, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Flac") : std::string("Other");
                         });

}  // namespace
}  // namespace batchrun
