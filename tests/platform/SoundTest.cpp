#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/PulseSound.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"

using namespace std::chrono;

namespace {

// A unix socket bound at path; listening when asked, else left dead as a crashed server leaves it.
int boundSocket(const std::string& path, bool listening) {
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      (listening && listen(fd, 8) != 0))
    throw std::runtime_error("cannot make the socket " + path);
  return fd;
}

// 8 kHz mono 16-bit tone made by SoX; false when SoX fails.
bool makeTone(const std::string& path, double seconds) {
  return runProgram({"sox", "-n", "-r", "8000", "-c", "1", "-b", "16", path, "synth",
                     std::to_string(seconds), "sine", "440", "vol", "0.5"})
             .exitCode == 0;
}

double secondsSince(steady_clock::time_point start) {
  return duration<double>(steady_clock::now() - start).count();
}

// A sound server of the test's own: PulseAudio with one null sink, reached through a private
// socket, with a private home and runtime folder so it meets no other server on the machine.
class PrivateSoundServer {
 public:
  PrivateSoundServer() {
    const std::string home = dir_.file("home"), runtime = dir_.file("run");
    runProgram({"mkdir", "-m", "700", home, runtime});
    try {
      server_ = std::make_unique<RunningProgram>(std::vector<std::string>{
          "env", "HOME=" + home, "XDG_RUNTIME_DIR=" + runtime, "pulseaudio", "-n", "--daemonize=no",
          "--exit-idle-time=-1", "--use-pid-file=no", "--log-target=file:" + dir_.file("log"), "-L",
          "module-null-sink", "-L",
          "module-native-protocol-unix auth-anonymous=1 socket=" + socket()});
    } catch (const std::runtime_error&) {
      return;
    }
    const auto start = steady_clock::now();
    while (secondsSince(start) < 20 && server_->running()) {
      if (pactl({"info"})) {
        ready_ = true;
        break;
      }
      std::this_thread::sleep_for(milliseconds(100));
    }
  }

  bool ready() const { return ready_; }
  std::string address() const { return "unix:" + socket(); }
  std::string log() const { return readWholeFile(dir_.file("log")); }
  // Runs pactl against this server; whether it succeeded.
  bool pactl(std::vector<std::string> args) const {
    args.insert(args.begin(), {"pactl", "-s", address()});
    return runProgram(args).exitCode == 0;
  }

 private:
  std::string socket() const { return dir_.file("native"); }

  TempFolder dir_;
  std::unique_ptr<RunningProgram> server_;
  bool ready_ = false;
};

// Records the null sink's monitor as 8 kHz mono 16-bit samples until stopped.
class MonitorRecording {
 public:
  MonitorRecording()
      : parec_({"parec", "--raw", "-d", "null.monitor", "--format=s16le", "--rate=8000",
                "--channels=1", "--latency-msec=50"},
               true),
        reader_([this] {
          while (!stop_ && !parec_.atEnd()) {
            std::string chunk = parec_.read(50);
            std::lock_guard<std::mutex> lock(mutex_);
            bytes_ += chunk;
          }
        }) {}
  ~MonitorRecording() {
    stop_ = true;
    reader_.join();
  }

  // Whether samples arrived within the time: the recording is under way.
  bool waitForData(double seconds) {
    const auto start = steady_clock::now();
    while (secondsSince(start) < seconds) {
      if (size() > 0) return true;
      std::this_thread::sleep_for(milliseconds(20));
    }
    return false;
  }
  // Whether a sample larger than level arrived within the time.
  bool waitForPeakAbove(int level, double seconds) {
    const auto start = steady_clock::now();
    while (secondsSince(start) < seconds) {
      if (peak() > level) return true;
      std::this_thread::sleep_for(milliseconds(20));
    }
    return peak() > level;
  }
  // The largest magnitude of any sample so far.
  int peak() {
    std::lock_guard<std::mutex> lock(mutex_);
    int peak = 0;
    for (size_t i = 0; i + 1 < bytes_.size(); i += 2) {
      const int16_t sample = static_cast<int16_t>(static_cast<uint8_t>(bytes_[i]) |
                                                  (static_cast<uint8_t>(bytes_[i + 1]) << 8));
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
  }

 private:
  size_t size() {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_.size();
  }

  RunningProgram parec_;
  std::mutex mutex_;
  std::string bytes_;
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

}  // namespace

// No server at all, or only the socket a crashed one left behind: silent, and at once.
TEST(PulseSound, WithoutASoundServerItStaysSilentAtOnce) {
  TempFolder dir;
  // A real, tiny WAV: 8 kHz mono, 100 samples.
  std::string wav(
      "RIFF\x2c\x01\0\0WAVEfmt "
      "\x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x80\x3e\0\0\x02\0\x10\0data\xc8\0\0\0",
      44);
  wav += std::string(200, '\0');
  writeWholeFile(dir.file("sound.wav"), wav);
  close(boundSocket(dir.file("dead"), false));
  const std::vector<std::string> servers{"unix:/nonexistent/quorlin-test-socket",
                                         "unix:" + dir.file("dead")};
  for (const std::string& server : servers) {
    setenv("PULSE_SERVER", server.c_str(), 1);
    for (const auto& path : {dir.file("sound.wav"), dir.file("missing.wav")}) {
      auto start = steady_clock::now();
      EXPECT_FALSE(platform::PulseSound().playSync(path)) << server << " " << path;
      EXPECT_LT(secondsSince(start), 5) << server << " " << path;
    }
  }
}

// A server that takes the connection and then says nothing must not hold the caller for
// libpulse's 30-second reply timeout.
TEST(PulseSound, AServerThatNeverAnswersIsGivenUpWithinTheConnectDeadline) {
  TempFolder dir;
  ASSERT_TRUE(makeTone(dir.file("tone.wav"), 1));
  const int listener = boundSocket(dir.file("mute"), true);
  setenv("PULSE_SERVER", ("unix:" + dir.file("mute")).c_str(), 1);
  const auto start = steady_clock::now();
  EXPECT_FALSE(platform::PulseSound().playSync(dir.file("tone.wav")));
  EXPECT_LT(secondsSince(start), 15);
  // The call really reached the socket: its connection waits in the queue.
  const int accepted = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  EXPECT_GE(accepted, 0);
  if (accepted >= 0) close(accepted);
  close(listener);
}

// With a working server the tone reaches the sink, and the call returns once it has played.
TEST(PulseSound, PlaysTheSoundToItsEndOnARealServer) {
  PrivateSoundServer server;
  if (!server.ready()) GTEST_SKIP() << "no private PulseAudio server could be started";
  setenv("PULSE_SERVER", server.address().c_str(), 1);
  TempFolder dir;
  ASSERT_TRUE(makeTone(dir.file("tone.wav"), 1.5));
  MonitorRecording recording;
  ASSERT_TRUE(recording.waitForData(10)) << server.log();
  EXPECT_LT(recording.peak(), 100) << "the sink is not silent before the sound";

  const auto start = steady_clock::now();
  EXPECT_TRUE(platform::PulseSound().playSync(dir.file("tone.wav"))) << server.log();
  const double took = secondsSince(start);
  EXPECT_GT(took, 1.2);
  EXPECT_LT(took, 15);
  // The monitor lags the sink a little, so the tone may show up there only after the call.
  EXPECT_TRUE(recording.waitForPeakAbove(8000, 10)) << "the tone never reached the sink";
}

// A server that takes the stream but never plays it (its sink suspended) is given up soon
// after the sound's length.
TEST(PulseSound, AStalledSinkIsGivenUpSoonAfterTheSoundsLength) {
  PrivateSoundServer server;
  if (!server.ready()) GTEST_SKIP() << "no private PulseAudio server could be started";
  ASSERT_TRUE(server.pactl({"suspend-sink", "null", "1"}));
  setenv("PULSE_SERVER", server.address().c_str(), 1);
  TempFolder dir;
  ASSERT_TRUE(makeTone(dir.file("tone.wav"), 1));
  const auto start = steady_clock::now();
  EXPECT_FALSE(platform::PulseSound().playSync(dir.file("tone.wav")));
  EXPECT_LT(secondsSince(start), 15);
}
