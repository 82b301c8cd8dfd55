#include "tools/conv/Conversion.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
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
#include "tools/conv/LengthCheck.h"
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

// Returns false with the reason in *error when the pipe cannot be made: a stop would then leave
// the temporary file behind.
bool installStopSignals(std::string* error) {
  if (pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    *error = std::string("cannot make a pipe for the stop signals: ") + std::strerror(errno);
    return false;
  }
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
  signal(SIGPIPE, SIG_IGN);
  return true;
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

// The input must be a readable, non-empty regular file (links followed); returns the cause when it
// is not. It is opened without blocking: a FIFO would otherwise wait for a writer, and a device
// such as /dev/zero never ends.
std::string checkInput(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return "cannot read the input \"" + path + "\": " + std::strerror(errno);
  struct stat st {};
  const bool known = fstat(fd, &st) == 0;
  const int statError = errno;
  close(fd);
  if (!known) return "cannot read the input \"" + path + "\": " + std::strerror(statError);
  if (S_ISDIR(st.st_mode)) return "the input \"" + path + "\" is a folder";
  if (!S_ISREG(st.st_mode)) return "the input \"" + path + "\" is not a regular file";
  if (st.st_size == 0) return "the input \"" + path + "\" is empty";
  return "";
}

std::string ffmpegProgram() {
  const char* chosen = std::getenv("CONV_FFMPEG");
  return chosen && *chosen ? chosen : "ffmpeg";
}

// Runs a tool to its end and returns its exit code; its standard output goes to *data, its
// standard error to *text. A stop signal meanwhile ends it as it ends the encode.
int runQuietly(const std::vector<std::string>& argv, std::string* data, std::string* text,
               int* stopSignal) {
  ChildProcess tool;
  std::string cause;
  if (!tool.start(argv, true, &cause)) {
    *text = cause;
    return 127;
  }
  return tool.pump([text](std::string_view piece) { text->append(piece); },
                   [data](std::string_view piece) { data->append(piece); }, gSignalPipe[0],
                   stopSignal);
}

// The first line of a tool's text, or fallback when it printed none.
std::string firstLineOf(const std::string& text, const std::string& fallback) {
  std::size_t first = text.find_first_not_of("\r\n");
  if (first == std::string::npos) return fallback;
  return text.substr(first, text.find_first_of("\r\n", first) - first);
}

std::string seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

int stopped(int stopSignal) {
  fail("stopped by signal " + std::to_string(stopSignal) + "; no output written");
  return 128 + stopSignal;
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
  if (!installStopSignals(&cause)) return fail(cause);
  int stopSignal = 0;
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
  int code = ffmpeg.pump([&filter](std::string_view piece) { print(filter.feed(piece)); },
                         [&amr, &amrFailed](std::string_view piece) {
                           // After a write failure the samples are still read, so FFmpeg is
                           // never held up.
                           if (amr && !amrFailed && !amr->write(piece.data(), piece.size())) {
                             amrFailed = true;
                           }
                         },
                         gSignalPipe[0], &stopSignal);
  print(filter.finish());

  // 6. Only a complete output takes the output's place.
  if (stopSignal != 0) return stopped(stopSignal);
  // FFmpeg ends with 0 even when it could not close a full disk's file.
  if (filter.writeFailed()) return fail("cannot write the output: " + filter.failureCause());
  if (code != 0) {
    std::string why = filter.failureCause();
    return fail("encoding failed" + (why.empty()
                                         ? " (FFmpeg ended with code " + std::to_string(code) + ")"
                                         : ": " + why));
  }
  if (amr && !amrFailed && !amr->finish()) amrFailed = true;
  if (amrFailed) return fail("cannot write \"" + temp.path() + "\": " + amr->error());
  if (amr && !temp.closeFd(&cause)) return fail(cause);
  if (filter.encodedNothing() || (amr && amr->samples() == 0)) {
    return fail("nothing was encoded: the input holds no audio in the chosen range");
  }

  if (!amr && filter.reportedSize()) {
    struct stat written {};
    if (stat(temp.path().c_str(), &written) != 0) {
      return fail("cannot read back \"" + temp.path() + "\": " + std::strerror(errno));
    }
    // FFmpeg's figure is in whole kB.
    if (written.st_size + 1024 < *filter.reportedSize()) {
      return fail("the output is incomplete: " + std::to_string(written.st_size) + " of " +
                  std::to_string(*filter.reportedSize() / 1024) + " kB were written");
    }
  }

  // 7. The output is read back: it must decode as audio, and as long as the source declares. A
  // damaged source loses audio silently (FFmpeg skips what it cannot decode and goes on), which
  // is fine for a few frames but not for a clearly shorter output.
  std::string progress, text;
  code = runQuietly(readBackArguments(ffmpegProgram(), temp.path()), &progress, &text, &stopSignal);
  if (stopSignal != 0) return stopped(stopSignal);
  std::optional<double> decoded = decodedSeconds(progress);
  if (code != 0 || !decoded) {
    return fail("the output cannot be read back as audio: " +
                firstLineOf(text, "FFmpeg ended with code " + std::to_string(code)));
  }
  // Clearly shorter than the longest of the source's streams: the sound's own length decides
  // (the picture of a video may run on after the sound ends).
  auto shortOf = [&](std::optional<double> declared) {
    return declared &&
           clearlyShort(*decoded, expectedSeconds(*declared, plan->start, plan->length));
  };
  if (shortOf(filter.sourceSeconds())) {
    std::string found, warnings;
    runQuietly(declaredLengthArguments("ffprobe", options.input), &found, &warnings, &stopSignal);
    if (stopSignal != 0) return stopped(stopSignal);
    std::optional<double> declared = declaredSeconds(warnings + found);
    if (shortOf(declared)) {
      std::string why = filter.decodeErrors() > 0 ? " (" + filter.failureCause() + ")" : "";
      return fail("the source is damaged: only " + seconds(*decoded) + " s of " +
                  seconds(expectedSeconds(*declared, plan->start, plan->length)) +
                  " s could be decoded" + why);
    }
  }
  if (!temp.commit(&cause)) return fail(cause);
  return 0;
}

}  // namespace conv
