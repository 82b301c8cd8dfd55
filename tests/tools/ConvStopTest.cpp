// conv stopped: by a signal while it works, which it passes on to FFmpeg, or killed outright.
// Either way no output takes the older one's place, and nothing of conv's runs on or stays.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AudioFiles.h"
#include "support/RunningProgram.h"
#include "support/SignalActions.h"
#include "support/SignalMasks.h"
#include "support/TempFolder.h"

namespace {

const std::string kOlder = "the older output\n";

// Stopped while it encodes: FFmpeg is told to stop too, and the older output stays whole.
TEST(ConvFailure, StopSignalLeavesTheOlderOutputAndNoTemporaryFile) {
  for (int sig : {SIGTERM, SIGINT}) {
    TempFolder folder;
    const std::string in = folder.file("long.wav");
    makeWav(in, 180);
    const std::string out = folder.file("long.mp3");
    writeWholeFile(out, kOlder);
    RunningProgram conv(mp3Line(in, out));
    std::string text;
    while (text.find("time=") == std::string::npos && !conv.atEnd()) text += conv.read(5000);
    ASSERT_NE(text.find("time="), std::string::npos) << text;
    kill(conv.pid(), sig);
    int code = conv.finish(&text);
    EXPECT_NE(code, 0);
    EXPECT_EQ(failureReason(text), "stopped by signal " + std::to_string(sig)) << text;
    EXPECT_EQ(readWholeFile(out), kOlder);
    EXPECT_EQ(folderListing(folder.path()), "long.mp3 long.wav");
  }
}

// A stop signal that conv was started with ignored (nohup, a script's background job) was meant
// for it and for its FFmpeg: both go on through it and the output is made. The others still stop
// the FFmpeg, which starts with them at their default.
TEST(ConvFailure, AStopSignalIgnoredAtItsStartStaysIgnored) {
  for (int sig : {SIGHUP, SIGINT}) {
    TempFolder folder;
    const std::string in = folder.file("long.wav");
    makeWav(in, 180);
    const std::string out = folder.file("long.mp3");
    // The stand-in notes the signals its FFmpeg starts with ignored, then becomes that FFmpeg.
    const std::string ignored = folder.file("ignored");
    const std::string wrapper = folder.file("ffmpeg-noting-its-signals");
    writeStandIn(wrapper,
                 "grep '^SigIgn:' /proc/$$/status > '" + ignored + "'\nexec ffmpeg \"$@\"\n");
    std::optional<RunningProgram> started;
    {
      // conv inherits the ignore, as it would from nohup; this process takes its own back.
      const ScopedActions ignoring(SIG_IGN, sig);
      started.emplace(withFfmpeg(wrapper, mp3Line(in, out)));
    }
    RunningProgram& conv = *started;
    std::string text;
    while (text.find("time=") == std::string::npos && !conv.atEnd()) text += conv.read(5000);
    ASSERT_NE(text.find("time="), std::string::npos) << text;
    kill(conv.pid(), sig);
    EXPECT_EQ(conv.finish(&text), 0) << "signal " << sig << ": " << text;
    EXPECT_TRUE(std::filesystem::exists(out)) << "signal " << sig;
    const std::string line = readWholeFile(ignored);
    const std::uint64_t mask = maskOf(line, "SigIgn");
    EXPECT_TRUE(mask & signalBit(sig)) << "signal " << sig << " ignored by FFmpeg: " << line;
    for (int other : {SIGTERM, SIGINT, SIGHUP}) {
      if (other != sig) EXPECT_FALSE(mask & signalBit(other)) << other << ": " << line;
    }
  }
}

// Without the pipe that carries a stop signal, a stop would leave the temporary file: conv refuses
// to start the encode. Four descriptors leave room for the input's check, not for the pipe.
TEST(ConvFailure, NoPipeForTheStopSignalsIsAFailure) {
  TempFolder folder;
  const std::string in = folder.file("a.wav");
  makeWav(in, 1);
  const std::string out = folder.file("a.mp3");
  writeWholeFile(out, kOlder);
  // The runner hands conv only descriptors 0 to 2, so a limit of four leaves exactly one free.
  std::vector<std::string> argv = {"prlimit", "--nofile=4", "--"};
  for (const std::string& a : mp3Line(in, out)) argv.push_back(a);
  RunResult run = runProgram(argv);
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(failureReason(run.output), "the encoder cannot start: Too many open files")
      << run.output;
  EXPECT_EQ(lineBeforeLast(run.output).rfind("conv: cannot make a pipe for the stop signals", 0),
            0u)
      << run.output;
  EXPECT_EQ(readWholeFile(out), kOlder);
  EXPECT_EQ(folderListing(folder.path()), "a.mp3 a.wav");
}

// Killed outright, conv cannot clean up: FFmpeg must die with it, and the next conv that writes
// into the folder removes the temporary file it left.
TEST(ConvFailure, KilledConvTakesFfmpegAlongAndItsFileGoesNextTime) {
  TempFolder folder;
  const std::string in = folder.file("long.wav");
  makeWav(in, 180);
  // FFmpeg under a wrapper that notes its process id, so that the test watches only the FFmpeg
  // of this conv.
  const std::string pids = folder.file("ffmpeg.pid");
  const std::string wrapper = folder.file("ffmpeg-noting-its-pid");
  writeStandIn(wrapper, "echo $$ >> '" + pids + "'\nexec ffmpeg \"$@\"\n");
  std::filesystem::create_directory(folder.file("Out"));

  // Orphans of this test's children come to the test, which can then wait for the FFmpeg.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  RunningProgram conv(withFfmpeg(wrapper, mp3Line(in, folder.file("Out") + "/long.mp3")));
  std::string text;
  while (text.find("time=") == std::string::npos && !conv.atEnd()) text += conv.read(5000);
  ASSERT_NE(text.find("time="), std::string::npos) << text;
  // The wrapper noted the encoder's process id before FFmpeg printed anything.
  std::vector<pid_t> ffmpegs;
  std::istringstream noted(readWholeFile(pids));
  for (pid_t pid = 0; noted >> pid;) ffmpegs.push_back(pid);
  kill(conv.pid(), SIGKILL);
  EXPECT_EQ(conv.finish(&text), 128 + SIGKILL);

  ASSERT_EQ(ffmpegs.size(), 1u) << readWholeFile(pids);
  for (pid_t ffmpeg : ffmpegs) {
    int status = 0;
    pid_t reaped = 0;
    for (int i = 0; i < 200 && reaped == 0; ++i) {
      reaped = waitpid(ffmpeg, &status, WNOHANG);
      if (reaped == 0) usleep(50000);
    }
    if (reaped == 0) kill(ffmpeg, SIGKILL);
    EXPECT_EQ(reaped, ffmpeg) << "an FFmpeg still runs after conv was killed";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }
  prctl(PR_SET_CHILD_SUBREAPER, 0);
  const std::string left = folderListing(folder.file("Out"));
  EXPECT_EQ(left.rfind(".conv-" + std::to_string(conv.pid()) + "-", 0), 0u) << left;

  const std::string shortIn = folder.file("short.wav");
  makeWav(shortIn, 1);
  RunResult next = runProgram(mp3Line(shortIn, folder.file("Out") + "/short.mp3"));
  ASSERT_EQ(next.exitCode, 0) << next.output;
  EXPECT_EQ(folderListing(folder.file("Out")), "short.mp3");
}

// A stop that comes once FFmpeg has encoded, while conv checks the output, still stops conv. The
// stand-in FFmpeg closes its text, waits until conv waits for it to end, and then sends the stop.
TEST(ConvFailure, StopSignalAfterTheEncodeStillStops) {
  TempFolder folder;
  const std::string in = folder.file("a.wav");
  makeWav(in, 1);
  const std::string out = folder.file("a.mp3");
  writeWholeFile(out, kOlder);
  NotedFfmpeg ffmpeg(folder.path(),
                     "exec >&- 2>&-\n"
                     "i=0\n"
                     "while [ \"$(cat /proc/$PPID/wchan)\" != do_wait ] && [ $i -lt 1200 ]; do\n"
                     "  sleep 0.05; i=$((i + 1))\n"
                     "done\n"
                     "kill -TERM $PPID");
  RunResult run = runProgram(withFfmpeg(ffmpeg.path(), mp3Line(in, out)));
  EXPECT_EQ(run.exitCode, 128 + SIGTERM) << run.output;
  EXPECT_EQ(failureReason(run.output), "stopped by signal 15") << run.output;
  EXPECT_TRUE(readWholeFile(out) == kOlder) << "the older output was replaced";
  EXPECT_EQ(folderListing(folder.path()), "a.mp3 a.wav ffmpeg-inputs noted-ffmpeg");
}

}  // namespace
