// What a run must not write over: whether the encoder wrote a file in its pass, and the numbered
// name a file takes when its plain one is an output of the same run or a source of the run.
#include "engine/RunOutputs.h"

#include <gtest/gtest.h>
#include <unistd.h>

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

  // The suffix with the queue given, counting how often the queue was read.
  std::string suffix(const std::vector<std::string>& queue = {}) {
    return outputs.freeSuffix(values, [&] {
      ++queueReads;
      return queue;
    });
  }

  TempFolder dir;
  engine::EncoderLineValues values;
  engine::RunOutputs outputs;
  int queueReads = 0;
};

TEST_F(RunOutputsTest, ALaterFileOfTheRunTakesTheNextFreeNumber) {
  EXPECT_EQ(suffix(), "");
  ASSERT_TRUE(encode("song.mp3"));
  EXPECT_EQ(suffix(), " (2)");
  ASSERT_TRUE(encode("song (2).mp3"));
  EXPECT_EQ(suffix(), " (3)");
  // Another format's name is free.
  values.formatPosition = 2;
  EXPECT_EQ(suffix(), "");
}

// Files of an earlier run (the plain name, or a numbered one) are replaced, not stepped over.
TEST_F(RunOutputsTest, OutputsOfAnEarlierRunAreReplaced) {
  writeWholeFile(path("song.mp3"), "earlier");
  writeWholeFile(path("song (2).mp3"), "earlier");
  EXPECT_EQ(suffix({path("other.flac")}), "");
  ASSERT_TRUE(encode("song.mp3"));
  EXPECT_EQ(suffix({path("other.flac")}), " (2)");
}

// A source of the run is never an output's name: one still queued (the entry converted now is
// queue entry 0), one the run has converted already, and the same file by another path (a hard
// link, a symbolic link, a second spelling of the path). Each takes the next free number, as an
// output of the run does, and the two kinds of taken name add up.
TEST_F(RunOutputsTest, ASourceOfTheRunIsNeverReplaced) {
  std::filesystem::create_directory(path("in"));
  writeWholeFile(path("song.mp3"), "a source");
  struct Case {
    const char* name;
    std::function<void()> make;  // makes song.mp3's place in the output folder lead to a source
    std::vector<std::string> queue;
    bool converted;  // the source was converted earlier in the run
  };
  const std::vector<Case> cases = {
      {"the entry converted now", [] {}, {path("song.mp3")}, false},
      {"queued later", [] {}, {path("a.flac"), path("song.mp3")}, false},
      {"converted earlier", [] {}, {path("a.flac")}, true},
      {"by a second spelling", [] {}, {dir.path() + "/./in/../song.mp3"}, false},
      {"by a hard link",
       [&] {
         std::filesystem::rename(path("song.mp3"), path("in/song.mp3"));
         std::filesystem::create_hard_link(path("in/song.mp3"), path("song.mp3"));
       },
       {path("in/song.mp3")},
       false},
      {"by a symbolic link to it",
       [&] {
         std::filesystem::rename(path("song.mp3"), path("in/song.mp3"));
         std::filesystem::create_symlink(path("in/song.mp3"), path("song.mp3"));
       },
       {path("in/song.mp3")},
       false},
      {"a symbolic link queued",
       [&] { std::filesystem::create_symlink(path("song.mp3"), path("in/link.mp3")); },
       {path("in/link.mp3")},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(path("in"));
    std::filesystem::remove(path("song.mp3"));
    std::filesystem::create_directory(path("in"));
    writeWholeFile(path("song.mp3"), "a source");
    c.make();
    outputs = engine::RunOutputs();
    if (c.converted) outputs.noteSource(path("song.mp3"));
    EXPECT_EQ(suffix(c.queue), " (2)");
    // The numbered name is a file of the run too: the next one steps over both.
    ASSERT_TRUE(encode("song (2).mp3"));
    EXPECT_EQ(suffix(c.queue), " (3)");
    std::filesystem::remove(path("song (2).mp3"));
  }
  EXPECT_EQ(readWholeFile(path("song.mp3")), "a source");
}

// Once a source is noted it stays one when it has left the queue; a file that only shares its
// name's beginning, or lies in another folder, does not count.
TEST_F(RunOutputsTest, OnlyTheSameFileCounts) {
  writeWholeFile(path("song.mp3"), "earlier output");
  writeWholeFile(path("source.mp3"), "a source");
  std::filesystem::create_directory(path("in"));
  writeWholeFile(path("in/song.mp3"), "a source with the same name elsewhere");
  outputs.noteSource(path("source.mp3"));
  EXPECT_EQ(suffix({path("in/song.mp3"), path("missing.mp3")}), "");
}

// The queue is read only when the plain name is taken by some file, and once per choice.
TEST_F(RunOutputsTest, TheQueueIsReadOnlyWhenANameIsTaken) {
  EXPECT_EQ(suffix({path("song.mp3")}), "");
  EXPECT_EQ(queueReads, 0);
  writeWholeFile(path("song.mp3"), "a source");
  writeWholeFile(path("song (2).mp3"), "another source");
  EXPECT_EQ(suffix({path("song.mp3"), path("song (2).mp3")}), " (3)");
  EXPECT_EQ(queueReads, 1);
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
