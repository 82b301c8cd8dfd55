// Files a user's folders really hold: long names, damaged or odd sources. conv converts what
// decodes, or refuses with its reason on a last "conv: error: " line and leaves nothing behind;
// it never hangs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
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

// An MP3 made by FFmpeg from a WAV tone; extra options go before the output's name.
void makeMp3(const std::string& path, double seconds, std::vector<std::string> extra = {}) {
  const std::string wav = path + ".wav";
  makeWav(wav, seconds);
  std::vector<std::string> argv = {"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", wav};
  argv.insert(argv.end(), extra.begin(), extra.end());
  argv.push_back(path);
  RunResult made = runProgram(argv);
  std::filesystem::remove(wav);
  if (made.exitCode != 0) throw std::runtime_error("cannot make " + path + ": " + made.output);
}

// Bytes that are no audio: a counter run through a multiplier.
std::string junk(std::size_t count, unsigned seed) {
  std::string bytes(count, '\0');
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((i + seed) * 37 + seed);
  return bytes;
}

struct Awkward {
  const char* name;
  const char* input;   // the source's name in the test's folder
  std::string output;  // the output's name in the folder "Out"
  std::function<void(const std::string& path)> make;
  double seconds;      // the length a converted output has; 0: conv refuses the source
  const char* reason;  // when refused: the reason on conv's last line
};

const Awkward kAwkward[] = {
    {"LongOutputName", "a.wav", std::string(236, 'n') + ".mp3",
     [](const std::string& p) { makeWav(p, 2); }, 2, ""},
    // FFmpeg warns about the junk and decodes the whole song.
    {"Mp3WithJunkAppended", "a.mp3", "a.mp3",
     [](const std::string& p) {
       makeMp3(p, 10);
       writeWholeFile(p, readWholeFile(p) + junk(3072, 1));
     },
     10, ""},
    // Without a header that counts the frames the length is a guess from the file's size, which
    // the junk makes longer: no reason to refuse.
    {"Mp3WithoutFrameCountWithJunkAppended", "a.mp3", "a.mp3",
     [](const std::string& p) {
       makeMp3(p, 10, {"-write_xing", "0"});
       writeWholeFile(p, readWholeFile(p) + junk(3072, 2));
     },
     10, ""},
    // A few frames are lost, the rest is there. The song is long enough that the frames 2 KB of
    // damage costs (about a quarter of a second) stay well within 2 % of it.
    {"Mp3DamagedInTheMiddle", "a.mp3", "a.mp3",
     [](const std::string& p) {
       makeMp3(p, 30);
       std::string bytes = readWholeFile(p);
       bytes.replace(bytes.size() / 2, 2048, junk(2048, 3));
       writeWholeFile(p, bytes);
     },
     30, ""},
    {"Mp3CutOff", "a.mp3", "a.mp3",
     [](const std::string& p) {
       makeMp3(p, 10);
       std::string bytes = readWholeFile(p);
       writeWholeFile(p, bytes.substr(0, bytes.size() * 6 / 10));
     },
     0, "the sound ends early (0:06 of 0:10)"},
    // Neither may hang conv: nobody writes into the FIFO, and /dev/zero never ends.
    {"Fifo", "fifo.mp3", "a.mp3",
     [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, 0, "not a regular file"},
    {"LinkToDevZero", "zero.mp3", "a.mp3",
     [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, 0,
     "not a regular file"},
    // The video runs on after the sound ends: the sound's own length counts.
    {"VideoWithShorterSound", "a.avi", "a.mp3",
     [](const std::string& p) {
       RunResult made = runProgram({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                                    "testsrc=size=64x48:rate=5:duration=10", "-f", "lavfi", "-i",
                                    "sine=frequency=550:sample_rate=44100:duration=6", "-c:v",
                                    "mpeg4", "-c:a", "libmp3lame", p});
       if (made.exitCode != 0) throw std::runtime_error(made.output);
     },
     6, ""},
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
    EXPECT_EQ(failureReason(run.output), a.reason) << run.output;
    EXPECT_EQ(folderListing(outFolder), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Files, AwkwardFile, testing::ValuesIn(kAwkward),
                         [](const testing::TestParamInfo<Awkward>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
