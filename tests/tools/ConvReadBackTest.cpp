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
#include "tools/conv/PacketLength.h"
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
// pass for a short output. The faults are the test's own, as no local file system fails a read.
struct ReadEnd {
  const char* name;
  std::optional<double> from;  // the part of the file from which the reads go wrong
  int error;                   // what they give there: this error, or 0 for the end of the file
  std::optional<double> seconds;
};

const ReadEnd kReadEnds[] = {
    {"ReadToItsEnd", std::nullopt, 0, 3.0},            // the file as it is
    {"ReadErrorHalfway", 0.5, EIO, std::nullopt},      // a failing disk
    {"ReadErrorNearTheEnd", 0.97, EIO, std::nullopt},  // what was read is not clearly short
    {"ReadErrorAtTheStart", 0, EIO, std::nullopt},
    {"EndBeforeItsSize", 0.5, 0, std::nullopt},  // cut short by someone else meanwhile
};

TEST(PacketLength, AFileThatCannotBeReadToItsEndHasNoLength) {
  TempFolder folder;
  makeWav(folder.file("source.wav"), 3);
  for (const char* ext : {"mp3", "wma", "ogg", "wav", "flac", "ac3", "aac", "amr", "mpg"}) {
    const std::string made = folder.file(std::string("made.") + ext);
    RunResult run = runProgram({toolPath("conv"), "-i", folder.file("source.wav"), "-y", made});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string bytes = readWholeFile(made);
    for (const ReadEnd& end : kReadEnds) {
      SCOPED_TRACE(std::string(end.name) + " of " + ext);
      conv::TempOutput::FileCalls calls;
      if (end.from) {
        const off_t from = static_cast<off_t>(bytes.size() * *end.from);
        const int error = end.error;
        calls.readAt = [from, error](int fd, void* buffer, std::size_t size, off_t offset) {
          if (offset < from) return pread(fd, buffer, std::min<off_t>(size, from - offset), offset);
          errno = error;
          return ssize_t{error == 0 ? 0 : -1};
        };
      }
      conv::TempOutput temp(calls);
      conv::Failure failure;
      ASSERT_TRUE(temp.create(folder.file(std::string("out.") + ext), &failure)) << failure.detail;
      ASSERT_EQ(write(temp.fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));

      const std::optional<double> seconds = conv::packetSeconds(temp);
      EXPECT_EQ(seconds.has_value(), end.seconds.has_value()) << seconds.value_or(-1);
      if (seconds && end.seconds) EXPECT_NEAR(*seconds, *end.seconds, 0.1);
    }
  }
}

}  // namespace
