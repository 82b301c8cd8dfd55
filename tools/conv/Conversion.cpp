#include "tools/conv/Conversion.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "tools/conv/AmrNbWriter.h"
#include "tools/conv/ChildProcess.h"
#include "tools/conv/ConvOptions.h"
#include "tools/conv/EncodePlan.h"
#include "tools/conv/FfmpegArguments.h"
#include "tools/conv/ProgressFilter.h"
#include "tools/conv/TempOutput.h"

namespace conv {

namespace {

// A signal that asks conv to stop reaches the loop through this pipe.
int gSignalPipe[2] = {-1, -1};

void onStopSignal(int sig) {
  int saved = errno;
  unsigned char byte = static_cast<unsigned char>(sig);
  [[maybe_unused]] ssize_t ignored = write(gSignalPipe[1], &byte, 1);
  errno = saved;
}

void installStopSignals() {
  if (pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

void print(std::string_view text) {
  while (!text.empty()) {
    ssize_t n = write(STDERR_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nobody reads any more: the work goes on all the same
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

int fail(const std::string& cause) {
  print("conv: " + cause + "\n");
  return 1;
}

// The input must be a readable, non-empty file; returns the cause when it is not.
std::string checkInput(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "cannot read the input \"" + path + "\": " + std::strerror(errno);
  struct stat st {};
  fstat(fd, &st);
  close(fd);
  if (S_ISDIR(st.st_mode)) return "the input \"" + path + "\" is a folder";
  if (S_ISREG(st.st_mode) && st.st_size == 0) return "the input \"" + path + "\" is empty";
  return "";
}

std::string ffmpegProgram() {
  const char* chosen = std::getenv("CONV_FFMPEG");
  return chosen && *chosen ? chosen : "ffmpeg";
}

// Runs FFmpeg until it has ended and both its pipes are drained. Returns its exit code; *stopSignal
// is the stop signal conv received meanwhile (0 for none).
int pump(ChildProcess& ffmpeg, ProgressFilter& filter, AmrNbWriter* amr, bool* amrFailed,
         int* stopSignal) {
  char buffer[65536];
  // A stopped FFmpeg gets a few seconds to close its file, then it is killed.
  std::optional<std::chrono::steady_clock::time_point> killAt;
  while (ffmpeg.textFd() >= 0 || ffmpeg.dataFd() >= 0) {
    pollfd fds[3] = {
        {ffmpeg.textFd(), POLLIN, 0}, {ffmpeg.dataFd(), POLLIN, 0}, {gSignalPipe[0], POLLIN, 0}};
    int ready = poll(fds, 3, 100);
    if (killAt && std::chrono::steady_clock::now() >= *killAt) ffmpeg.signal(SIGKILL);
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    if (fds[2].revents & POLLIN) {
      unsigned char sig = 0;
      while (read(gSignalPipe[0], &sig, 1) == 1) {
        *stopSignal = sig;
        ffmpeg.signal(sig);
      }
      if (!killAt) killAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    }
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      ssize_t n = read(ffmpeg.textFd(), buffer, sizeof buffer);
      if (n > 0) {
        print(filter.feed(std::string_view(buffer, static_cast<std::size_t>(n))));
      } else if (n == 0 || errno != EINTR) {
        ffmpeg.closeText();
      }
    }
    if (fds[1].revents & (POLLIN | POLLHUP | POLLERR)) {
      ssize_t n = read(ffmpeg.dataFd(), buffer, sizeof buffer);
      if (n > 0) {
        // After a write failure the samples are still read, so FFmpeg is never held up.
        if (amr && !*amrFailed && !amr->write(buffer, static_cast<std::size_t>(n))) {
          *amrFailed = true;
        }
      } else if (n == 0 || errno != EINTR) {
        ffmpeg.closeData();
      }
    }
  }
  print(filter.finish());
  return ffmpeg.wait();
}

}  // namespace

int runConversion(const std::vector<std::string>& args) {
  // 1. The line.
  ParsedArguments parsed = parseConvArguments(args);
  if (!parsed.options) return fail(parsed.error);
  const ConvOptions& options = *parsed.options;

  // 2. The input, and the output that is already there.
  std::string cause = checkInput(options.input);
  if (!cause.empty()) return fail(cause);
  struct stat st {};
  if (!options.overwrite && stat(options.output.c_str(), &st) == 0) {
    return fail("the output \"" + options.output + "\" exists (-y replaces it)");
  }

  // 3. What the encoder will really get; every snapped request is said.
  std::optional<EncodePlan> plan = planEncoding(options, &cause);
  if (!plan) return fail(cause);
  for (const std::string& note : plan->notes) print(note + "\n");

  // 4. The temporary file beside the output.
  installStopSignals();
  TempOutput temp;
  if (!temp.create(options.output, &cause)) return fail(cause);
  if (!plan->amrNb) temp.closeFd();

  // 5. FFmpeg, its text passed on as it comes.
  ChildProcess ffmpeg;
  const std::string target = plan->amrNb ? "pipe:1" : temp.path();
  if (!ffmpeg.start(ffmpegArguments(ffmpegProgram(), options, *plan, target), plan->amrNb,
                    &cause)) {
    return fail(cause);
  }
  ProgressFilter filter;
  std::unique_ptr<AmrNbWriter> amr;
  if (plan->amrNb) amr = std::make_unique<AmrNbWriter>(temp.fd(), std::lround(*plan->bitRate));
  bool amrFailed = false;
  int stopSignal = 0;
  int code = pump(ffmpeg, filter, amr.get(), &amrFailed, &stopSignal);

  // 6. Only a complete output takes the output's place.
  if (stopSignal != 0) {
    fail("stopped by signal " + std::to_string(stopSignal) + "; no output written");
    return 128 + stopSignal;
  }
  if (code != 0) {
    std::string why = filter.failureCause();
    return fail("encoding failed" + (why.empty()
                                         ? " (FFmpeg ended with code " + std::to_string(code) + ")"
                                         : ": " + why));
  }
  // A damaged source loses audio silently: FFmpeg skips what it cannot decode and goes on.
  if (filter.decodeErrors() > 0) {
    return fail("the source is damaged: " + filter.failureCause());
  }
  if (amr && !amrFailed && !amr->finish()) amrFailed = true;
  if (amrFailed) return fail("cannot write \"" + temp.path() + "\": " + amr->error());
  if (filter.encodedNothing() || (amr && amr->samples() == 0)) {
    return fail("nothing was encoded: the input holds no audio in the chosen range");
  }
  if (!temp.commit(&cause)) return fail(cause);
  return 0;
}

}  // namespace conv
