// The outputs a run has written: whether the encoder wrote a file in its pass, and the numbered
// name a later file of the same run takes.
#include "engine/RunOutputs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace {

class RunOutputsTest : public testing::Test {
 protected:
  RunOutputsTest() {
    values.outDir = dir.path() + "/";
    values.in = "/m/song.v1.flac";
    values.formatPosition = 0;  // MP3
  }
  std::string path(const std::string& name) const { return dir.file(name); }

  // Writes name as the encoder would (a new file renamed into place) and notes it.
  bool encode(const std::string& name, const std::string& bytes = "audio") {
    const auto before = platform::fileStamp(path(name));
    writeWholeFile(path(name) + ".part", bytes);
    std::filesystem::rename(path(name) + ".part", path(name));
    return outputs.noteIfWritten(path(name), before);
  }

  TempFolder dir;
  engine::EncoderLineValues values;
  engine::RunOutputs outputs;
};

TEST_F(RunOutputsTest, ALaterFileOfTheRunTakesTheNextFreeNumber) {
  EXPECT_EQ(outputs.freeSuffix(values), "");
  ASSERT_TRUE(encode("song.mp3"));
  EXPECT_EQ(outputs.freeSuffix(values), " (2)");
  ASSERT_TRUE(encode("song (2).mp3"));
  EXPECT_EQ(outputs.freeSuffix(values), " (3)");
  // Another format's name is free.
  values.formatPosition = 2;
  EXPECT_EQ(outputs.freeSuffix(values), "");
}

// Files of an earlier run (the plain name, or a numbered one) are replaced, not stepped over.
TEST_F(RunOutputsTest, OutputsOfAnEarlierRunAreReplaced) {
  writeWholeFile(path("song.mp3"), "earlier");
  writeWholeFile(path("song (2).mp3"), "earlier");
  EXPECT_EQ(outputs.freeSuffix(values), "");
  ASSERT_TRUE(encode("song.mp3"));
  EXPECT_EQ(outputs.freeSuffix(values), " (2)");
}

TEST_F(RunOutputsTest, OnlyAFileWrittenInThePassWithAudioCounts) {
  writeWholeFile(path("old.mp3"), "earlier");
  const auto before = platform::fileStamp(path("old.mp3"));
  EXPECT_FALSE(outputs.noteIfWritten(path("old.mp3"), before)) << "untouched";
  EXPECT_FALSE(outputs.noteIfWritten(path("missing.mp3"), std::nullopt));
  EXPECT_FALSE(encode("empty.mp3", "")) << "nothing in it";
  std::filesystem::create_directory(path("folder.mp3"));
  EXPECT_FALSE(outputs.noteIfWritten(path("folder.mp3"), std::nullopt));
  EXPECT_TRUE(encode("old.mp3"));
}

}  // namespace
