// How conv reads its finished output back: the output's packets tell its length, and the output
// is decoded, every sample, only when they cannot (no length, none at all, or clearly short of
// what the source declares). FFmpeg runs under a stand-in that notes what each run read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AudioFiles.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"
#include "tools/conv/PacketReader.h"
#include "tools/conv/TempOutput.h"

namespace {

struct ReadBack {
  std::string name;
  std::string source;  // its name in the test's folder
  std::function<void(const std::string& path)> make;
  std::vector<std::string> cut;  // -ss and -t, or nothing
  std::string output;            // its name in the test's folder
  int decodes;                   // runs of FFmpeg that decode the output
  std::string reason;            // "" when the output is made
};

void PrintTo(const ReadBack& r, std::ostream* out) { *out << r.name; }

std::vector<ReadBack> readBacks() {
  std::vector<ReadBack> rows;
  // A sound encoded whole: its packets tell, in every format.
  for (const char* ext : {"mp3", "wma", "ogg", "wav", "flac", "ac3", "aac", "amr", "mpg"}) {
    rows.push_back({std::string("WholeTo") + ext,
                    "a.wav",
                    [](const std::string& p) { makeWav(p, 3); },
                    {},
                    std::string("out.") + ext,
                    0,
                    ""});
  }
  // Headers alone: the packets give no length.
  rows.push_back({"CutPastTheEnd",
                  "a.wav",
                  [](const std::string& p) { makeWav(p, 2); },
                  {"-ss", "5", "-t", "8"},
                  "out.ogg",
                  1,
                  "the cut holds no sound"});
  // Half the sound: the packets say it is clearly short, and only the decode may say so for sure.
  rows.push_back({"SourceCutOffHalfway",
                  "a.flac",
                  [](const std::string& p) {
                    makeTaggedFlac(p, 3);
                    std::string bytes = readWholeFile(p);
                    writeWholeFile(p, bytes.substr(0, bytes.size() / 2));
                  },
                  {},
                  "out.mp3",
                  1,
                  "the sound ends early (0:01 of 0:03)"});
  return rows;
}

class OutputReadBack : public testing::TestWithParam<ReadBack> {};

TEST_P(OutputReadBack, DecodesOnlyWhenThePacketsCannotTell) {
  const ReadBack& r = GetParam();
  TempFolder folder;
  const std::string in = folder.file(r.source);
  r.make(in);
  const std::string out = folder.file(r.output);
  NotedFfmpeg ffmpeg(folder.path());

  std::vector<std::string> argv = {toolPath("conv"), "-i", in};
  argv.insert(argv.end(), r.cut.begin(), r.cut.end());
  argv.insert(argv.end(), {"-y", "-vn", out});
  RunResult run = runProgram(withFfmpeg(ffmpeg.path(), argv));
  if (r.reason.empty()) {
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(fileExists(out));
  } else {
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(failureReason(run.output), r.reason) << run.output;
    EXPECT_FALSE(fileExists(out));
  }
  std::string inputs;
  for (const std::string& input : ffmpeg.inputs()) inputs += "\n  " + input;
  EXPECT_EQ(ffmpeg.decodes(), r.decodes) << "FFmpeg read:" << inputs;
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputReadBack, testing::ValuesIn(readBacks()),
                         [](const testing::TestParamInfo<ReadBack>& info) {
                           return info.param.name;
                         });

// The packets of a file that cannot be read to its end give no length: what was read of it would
// pass for a short output. The read errors are the test's own, as no local file system fails one.
struct ReadEnd {
  const char* name;
  std::optional<double> failsFrom;  // the part of the file from which every read fails
  std::optional<double> seconds;
};

const ReadEnd kReadEnds[] = {
    {"ReadToItsEnd", std::nullopt, 3.0},
    {"ReadErrorHalfway", 0.5, std::nullopt},
    {"ReadErrorNearTheEnd", 0.9, std::nullopt},
    {"ReadErrorAtTheStart", 0, std::nullopt},
};

TEST(PacketReader, AFileThatCannotBeReadToItsEndHasNoLength) {
  TempFolder folder;
  const std::string mp3 = folder.file("song.mp3");
  ASSERT_TRUE(fixtures::makeMp3(mp3, 3));
  const std::string bytes = readWholeFile(mp3);
  for (const ReadEnd& end : kReadEnds) {
    SCOPED_TRACE(end.name);
    conv::TempOutput::FileCalls calls;
    if (end.failsFrom) {
      const off_t failsFrom = static_cast<off_t>(bytes.size() * *end.failsFrom);
      calls.readAt = [failsFrom](int fd, void* buffer, std::size_t size, off_t offset) {
        if (offset >= failsFrom) {
          errno = EIO;
          return ssize_t{-1};
        }
        return pread(fd, buffer, std::min<off_t>(size, failsFrom - offset), offset);
      };
    }
    conv::TempOutput temp(calls);
    conv::Failure failure;
    ASSERT_TRUE(temp.create(folder.file("out.mp3"), &failure)) << failure.detail;
    ASSERT_EQ(write(temp.fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));

    conv::PacketReader reader;
    ASSERT_TRUE(reader.start("ffmpeg"));
    int stopSignal = 0;
    const std::optional<double> seconds = reader.seconds(temp, -1, &stopSignal);
    ASSERT_EQ(seconds.has_value(), end.seconds.has_value()) << seconds.value_or(-1);
    if (seconds) EXPECT_NEAR(*seconds, *end.seconds, 0.1);
  }
}

}  // namespace
