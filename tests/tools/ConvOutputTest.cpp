// What conv prints for Quorlin's runner: the source's length after "Duration: " before any
// progress figure, then rising "time=<seconds> " figures that arrive while the encode goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "AudioFiles.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"

namespace {

struct Figures {
  std::vector<double> times;
  std::size_t firstTime = std::string::npos;
};

Figures timeFigures(const std::string& text) {
  Figures f;
  f.firstTime = text.find("time=");
  static const std::regex figure(R"(time=([0-9]+\.[0-9]{2}) )");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), figure);
       it != std::sregex_iterator(); ++it) {
    f.times.push_back(std::stod((*it)[1]));
  }
  return f;
}

TEST(ConvOutput, LengthFirstThenRisingSecondsWhileItEncodes) {
  TempFolder folder;
  const std::string in = folder.file("long.wav");
  makeWav(in, 180);
  const std::string out = folder.file("long.mp3");

  RunningProgram conv(mp3Line(in, out));
  std::string text;
  bool figureWhileRunning = false;
  while (!conv.atEnd()) {
    text += conv.read(200);
    if (text.find("time=") != std::string::npos && conv.running()) figureWhileRunning = true;
  }
  ASSERT_EQ(conv.finish(&text), 0) << text;
  EXPECT_TRUE(figureWhileRunning) << "progress came only at the end";

  const std::size_t duration = text.find("Duration: 00:03:00.00, ");
  Figures figures = timeFigures(text);
  ASSERT_NE(duration, std::string::npos) << text;
  ASSERT_NE(figures.firstTime, std::string::npos) << text;
  EXPECT_LT(duration, figures.firstTime);
  // Every "time=" is a figure in seconds, and they never go back.
  std::size_t timeCount = 0;
  for (std::size_t at = text.find("time="); at != std::string::npos;
       at = text.find("time=", at + 1)) {
    ++timeCount;
  }
  EXPECT_EQ(figures.times.size(), timeCount) << text;
  ASSERT_GE(figures.times.size(), 2u) << text;
  for (std::size_t i = 1; i < figures.times.size(); ++i) {
    EXPECT_LE(figures.times[i - 1], figures.times[i]);
  }
  EXPECT_NEAR(figures.times.back(), 180.0, 0.1);
  EXPECT_NE(text.find("bitrate="), std::string::npos) << "FFmpeg's other text stays";
}

// A tag is printed among the source's details; its text must not pass for a figure.
TEST(ConvOutput, TagTextIsNoFigure) {
  TempFolder folder;
  const std::string in = folder.file("odd.flac");
  RunResult made =
      runProgram({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", "--comment",
                  "TITLE=time=99 Duration: 01:00:00.00, ", in, "synth", "2", "sine", "440"});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  RunResult run = runProgram({toolPath("conv"), "-i", in, "-y", "-vn", folder.file("odd.ogg")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::size_t duration = run.output.find("Duration: ");
  ASSERT_NE(duration, std::string::npos);
  EXPECT_EQ(run.output.compare(duration, 23, "Duration: 00:00:02.00, "), 0) << run.output;
  EXPECT_LT(duration, run.output.find("time="));
  EXPECT_EQ(run.output.find("time=99"), std::string::npos) << run.output;
}

// Requests the encoder cannot take are snapped, and a line says so.
TEST(ConvOutput, SnappedRequestIsSaid) {
  TempFolder folder;
  const std::string in = folder.file("a.wav");
  makeWav(in, 1);
  RunResult run = runProgram({toolPath("conv"), "-i", in, "-y", "-vn", "-ab", "320k", "-ar",
                              "12050", "-ac", "0", folder.file("a.mp3")});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("conv: mp3 cannot take 12050 Hz; using 12000 Hz\n"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("conv: mp3 cannot take 320 kbit/s at 12000 Hz; using 64 kbit/s\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("conv: mp3 cannot take 0 channel(s); using 1\n"), std::string::npos)
      << run.output;
  AudioProbe probe = probeAudio(folder.file("a.mp3"));
  EXPECT_EQ(probe.sampleRate, 12000);
  EXPECT_EQ(probe.channels, 1);
}

// Sources the encoder cannot take as they are: many channels, a high rate, few samples a second.
TEST(ConvOutput, UnusualSourcesGiveValidFiles) {
  struct Source {
    int rate, channels;
  };
  for (Source s : {Source{96000, 6}, Source{8000, 1}}) {
    TempFolder folder;
    const std::string in = folder.file("src.wav");
    makeWav(in, 1, s.rate, s.channels);
    for (const char* ext : {"mp3", "wma", "ogg", "wav", "flac", "ac3", "aac", "amr", "mpg"}) {
      const std::string out = folder.file(std::string("out.") + ext);
      RunResult run = runProgram({toolPath("conv"), "-i", in, "-y", "-vn", out});
      ASSERT_EQ(run.exitCode, 0) << s.rate << " " << ext << "\n" << run.output;
      AudioProbe probe = probeAudio(out);
      EXPECT_TRUE(probe.valid) << s.rate << " " << ext << ": " << probe.complaint;
      // ADTS cannot say that AAC's first 1024 samples are the encoder's lead-in: at 8000 Hz
      // they and the padded last frame add up to a quarter of a second.
      const double slack = std::string(ext) == "aac" ? 2048.0 / s.rate + 0.02 : 0.1;
      EXPECT_NEAR(probe.decodedSeconds, 1.0, slack) << s.rate << " " << ext;
    }
  }
}

// A cut of a compressed source: the seek may land inside a frame, which is no damage.
TEST(ConvOutput, CutsOfCompressedSourcesAreExact) {
  TempFolder folder;
  const std::string wav = folder.file("src.wav");
  makeWav(wav, 20);
  for (const char* ext : {"mpg", "mp3", "ogg", "wma", "ac3", "aac"}) {
    const std::string src = folder.file(std::string("src.") + ext);
    RunResult made = runProgram({"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", wav, src});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    for (const char* start : {"5", "7.3"}) {
      const std::string out = folder.file("cut.wav");
      RunResult run =
          runProgram({toolPath("conv"), "-i", src, "-ss", start, "-t", "8", "-y", "-vn", out});
      ASSERT_EQ(run.exitCode, 0) << ext << " " << start << "\n" << run.output;
      EXPECT_NEAR(probeAudio(out).decodedSeconds, 8.0, 0.1) << ext << " " << start;
    }
  }
}

// The output gets the permissions of any new file (0666 less the umask), not a temporary file's.
TEST(ConvOutput, OutputHasTheModeOfANewFile) {
  TempFolder folder;
  const std::string in = folder.file("a.wav");
  makeWav(in, 1);
  const mode_t old = umask(027);
  RunResult run = runProgram(mp3Line(in, folder.file("a.mp3")));
  umask(old);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  struct stat st {};
  ASSERT_EQ(stat(folder.file("a.mp3").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
