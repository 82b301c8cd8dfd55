// How conv reads its finished output back: the output's packets tell its length, and the output
// is decoded, every sample, only when they cannot (no length, none at all, or clearly short of
// what the source declares). FFmpeg runs under a stand-in that notes what each run read.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AudioFiles.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"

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

}  // namespace
