// Files a user's folders really hold: long names, damaged or odd sources. conv converts what
// decodes, or refuses with one "conv: " line and leaves nothing behind; it never hangs.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "AudioFiles.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"

namespace {

// Runs conv, killing it when it takes longer than a generous bound.
RunResult runBounded(const std::vector<std::string>& argv, bool* timedOut) {
  RunningProgram program(argv);
  RunResult result;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!program.atEnd() && std::chrono::steady_clock::now() < deadline) {
    result.output += program.read(200);
  }
  *timedOut = !program.atEnd();
  if (*timedOut) kill(program.pid(), SIGKILL);
  result.exitCode = program.finish(&result.output);
  return result;
}

std::string lastLine(const std::string& text) {
  std::string body = text;
  while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
  std::size_t cut = body.find_last_of("\r\n");
  return cut == std::string::npos ? body : body.substr(cut + 1);
}

struct Awkward {
  const char* name;
  const char* input;   // the source's name in the test's folder
  std::string output;  // the output's name in the folder "Out"
  std::function<void(const std::string& path)> make;
  double seconds;          // the length a converted output has; 0: conv refuses the source
  const char* causeHolds;  // when refused: a piece of the one line that names the cause
};

const Awkward kAwkward[] = {
    {"LongOutputName", "a.wav", std::string(236, 'n') + ".mp3",
     [](const std::string& p) { makeWav(p, 2); }, 2, ""},
};

void PrintTo(const Awkward& a, std::ostream* out) { *out << a.name; }

class AwkwardFile : public testing::TestWithParam<Awkward> {};

TEST_P(AwkwardFile, IsConvertedWholeOrRefusedWithNothingLeft) {
  const Awkward& a = GetParam();
  TempFolder folder;
  const std::string in = folder.file(a.input);
  a.make(in);
  const std::string outFolder = folder.file("Out");
  std::filesystem::create_directory(outFolder);
  const std::string out = outFolder + "/" + a.output;

  bool timedOut = false;
  RunResult run = runBounded(mp3Line(in, out), &timedOut);
  ASSERT_FALSE(timedOut) << run.output;
  if (a.seconds > 0) {
    ASSERT_EQ(run.exitCode, 0) << run.output;
    AudioProbe probe = probeAudio(out);
    EXPECT_EQ(probe.codec, "mp3") << probe.complaint;
    EXPECT_NEAR(probe.decodedSeconds, a.seconds, a.seconds * 0.02);
    EXPECT_EQ(folderListing(outFolder), a.output);
  } else {
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_EQ(lastLine(run.output).rfind("conv: ", 0), 0u) << run.output;
    EXPECT_NE(lastLine(run.output).find(a.causeHolds), std::string::npos) << run.output;
    EXPECT_EQ(folderListing(outFolder), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Files, AwkwardFile, testing::ValuesIn(kAwkward),
                         [](const testing::TestParamInfo<Awkward>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
