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
#include <utility>

#include "platform/UniqueFd.h"
#include "shared/OutputName.h"
#include "tools/conv/AmrNbWriter.h"
#include "tools/conv/ChildProcess.h"
#include "tools/conv/ConvOptions.h"
#include "tools/conv/EncodePlan.h"
#include "tools/conv/FailureReason.h"
#include "tools/conv/FfmpegArguments.h"
#include "tools/conv/LengthCheck.h"
#include "tools/conv/PacketLength.h"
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

// Returns false with *failure set when the stop signals cannot be caught: a stop would then leave
// the temporary file behind, so this comes before that file exists.
bool installStopSignals(Failure* failure) {
  if (pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    const int error = errno;
    *failure = {encoderCannotStart(error),
                std::string("cannot make a pipe for the stop signals: ") + std::strerror(error)};
    return false;
  }
  struct sigaction stop {};
  stop.sa_handler = onStopSignal;
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = SA_RESTART;
  // A reader of conv's text that has gone away does not end conv: the work goes on.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  const std::pair<int, const struct sigaction*> actions[] = {
      {SIGTERM, &stop}, {SIGINT, &stop}, {SIGHUP, &stop}, {SIGPIPE, &ignore}};
  for (const auto& [sig, action] : actions) {
    // A stop signal that whoever started conv set to be ignored (nohup, a script's background job)
    // stays ignored, for conv and for the FFmpeg it starts.
    struct sigaction before {};
    if (sig != SIGPIPE && sigaction(sig, nullptr, &before) == 0 &&
        !(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN) {
      continue;
    }
    if (sigaction(sig, action, nullptr) != 0) {
      const int error = errno;
      *failure = {encoderCannotStart(error),
                  "cannot set up signal " + std::to_string(sig) + ": " + std::strerror(error)};
      return false;
    }
  }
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

// Ends a failed run: the detail, then the reason on the last line.
int fail(const Failure& failure) {
  if (!failure.detail.empty()) print("conv: " + failure.detail + "\n");
  print(std::string(shared::kEncoderErrorPrefix) + failure.reason + "\n");
  return 1;
}

Failure because(std::string_view reason, const std::string& detail = "") {
  return {std::string(reason), detail};
}

// The input must be a non-empty regular file (links followed); *st then describes it. It is
// opened without blocking: a FIFO would otherwise wait for a writer, and a device such as
// /dev/zero never ends.
std::optional<Failure> checkInput(const std::string& path, struct stat* st) {
  const std::string named = "the input \"" + path + "\"";
  platform::UniqueFd file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!file) {
    // Nothing there, or something that is no file, is not a regular file; a file that is there
    // (as far as can be seen) but may not be opened says why.
    const int error = errno;
    const std::string detail = "cannot open " + named + ": " + std::strerror(error);
    struct stat there {};
    const bool nothingThere = error == ENOENT || error == ENOTDIR || error == ELOOP;
    if (nothingThere || (stat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode))) {
      return because(kNotARegularFile, detail);
    }
    return because(shared::cannotBeOpened(std::strerror(error)), detail);
  }
  if (fstat(file.get(), st) != 0) {
    return because(kNotARegularFile, "cannot read " + named + ": " + std::strerror(errno));
  }
  if (S_ISDIR(st->st_mode)) return because(kNotARegularFile, named + " is a folder");
  if (!S_ISREG(st->st_mode)) return because(kNotARegularFile, named + " is not a regular file");
  if (st->st_size == 0) return because(kCannotBeReadAsSound, named + " is empty");
  return std::nullopt;
}

// The output's name must be free for the output: nothing but a file that it may replace stands
// there (links followed), and the folder takes a name that long. Both are known before anything
// is encoded.
std::optional<Failure> checkOutputName(const std::string& path) {
  const std::string refusal = shared::outputNameRefusal(path);
  if (refusal.empty()) return std::nullopt;
  return because(shared::outputNameCannotBeUsed(refusal),
                 "no output can be put in place as \"" + path + "\"");
}

std::string ffmpegProgram() {
  const char* chosen = std::getenv("CONV_FFMPEG");
  return chosen && *chosen ? chosen : "ffmpeg";
}

// One tool run to its end: its exit code, its standard output and its standard error.
struct ToolRun {
  bool started = false;
  Failure failure;  // why it did not start
  int code = 127;
  std::string data;
  std::string text;
};

// Runs a tool to its end. A stop signal meanwhile ends it as it ends the encode.
ToolRun runQuietly(const std::vector<std::string>& argv, int* stopSignal) {
  ToolRun run;
  ChildProcess tool;
  if (!tool.start(argv, true, &run.failure)) return run;
  run.started = true;
  run.code = tool.pump([&run](std::string_view piece) { run.text.append(piece); },
                       [&run](std::string_view piece) { run.data.append(piece); }, gSignalPipe[0],
                       stopSignal);
  return run;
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

// A stop signal that came while no child ran; 0 when none did.
int pendingStopSignal() {
  unsigned char sig = 0;
  return read(gSignalPipe[0], &sig, 1) == 1 ? sig : 0;
}

int stopped(int stopSignal) {
  fail(because("stopped by signal " + std::to_string(stopSignal), "no output written"));
  return 128 + stopSignal;
}

}  // namespace

int runConversion(const std::vector<std::string>& args) {
  // The line.
  ParsedArguments parsed = parseConvArguments(args);
  if (!parsed.options) return fail(because(parsed.error));
  const ConvOptions& options = *parsed.options;

  // The input, and the output that is already there.
  struct stat input {};
  if (std::optional<Failure> refused = checkInput(options.input, &input)) return fail(*refused);
  // The output must never take the place of the source itself, under whatever name (the same
  // path, a link, a second path to the file). An output that does not exist yet is fine.
  struct stat existing {};
  const bool outputExists = stat(options.output.c_str(), &existing) == 0;
  if (outputExists && existing.st_dev == input.st_dev && existing.st_ino == input.st_ino) {
    return fail(because(kReplacesTheSource,
                        "\"" + options.output + "\" is the input \"" + options.input + "\""));
  }
  if (std::optional<Failure> refused = checkOutputName(options.output)) {
    return fail(*refused);
  }
  if (!options.overwrite && outputExists) {
    return fail(because("the output exists (-y replaces it)"));
  }

  // What the encoder will really get; every snapped request is said.
  Failure failure;
  std::optional<EncodePlan> plan = planEncoding(options, &failure.reason);
  if (!plan) return fail(failure);
  for (const std::string& note : plan->notes) print(note + "\n");

  // The temporary file beside the output.
  if (!installStopSignals(&failure)) return fail(failure);
  int stopSignal = 0;
  TempOutput temp;
  if (!temp.create(options.output, &failure)) return fail(failure);

  // FFmpeg, its text passed on as it comes.
  ChildProcess ffmpeg;
  const std::string target = plan->amrNb ? "pipe:1" : temp.path();
  if (!ffmpeg.start(ffmpegArguments(ffmpegProgram(), options, *plan, target), plan->amrNb,
                    &failure)) {
    return fail(failure);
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

  // Only a complete output takes the output's place.
  if (stopSignal != 0) return stopped(stopSignal);
  // FFmpeg ends with 0 even when it could not close a full disk's file.
  if (filter.diskFull() || filter.writeFailed() || code != 0) {
    std::string why = filter.failureCause();
    return fail(
        because(reasonOfEncodeFailure(filter, code),
                "encoding failed: " +
                    (why.empty() ? "FFmpeg ended with code " + std::to_string(code) : why)));
  }
  if (amr && !amrFailed && !amr->finish()) amrFailed = true;
  if (amrFailed) {
    return fail(because(amr->errorNumber() != 0 ? outputNotWritable(amr->errorNumber())
                                                : "the AMR-NB encoder failed",
                        "cannot write \"" + temp.path() + "\": " + amr->error()));
  }
  if (amr && !temp.flush(&failure)) return fail(failure);
  const bool cut = plan->start || plan->length;
  const Failure nothingEncoded =
      because(cut ? kCutHoldsNoSound : kCannotBeReadAsSound,
              cut ? "nothing was encoded: the input holds no audio in the chosen range"
                  : "nothing was encoded: the input holds no audio");
  if (filter.encodedNothing() || (amr && amr->samples() == 0)) return fail(nothingEncoded);

  if (!amr && filter.reportedSize()) {
    struct stat written {};
    if (fstat(temp.fd(), &written) != 0) {
      const int error = errno;
      return fail(because(outputNotWritable(error),
                          "cannot read back \"" + temp.path() + "\": " + std::strerror(error)));
    }
    // FFmpeg's figure is in whole kB.
    if (written.st_size + 1024 < *filter.reportedSize()) {
      return fail(because("the output was not written whole",
                          "the output is incomplete: " + std::to_string(written.st_size) + " of " +
                              std::to_string(*filter.reportedSize() / 1024) + " kB were written"));
    }
  }

  // The output is read back: it must read as audio, and be as long as the source declares. A
  // damaged source loses audio silently (FFmpeg skips what it cannot decode and goes on), which
  // is fine for a few frames but not for a clearly shorter output. Its packets tell both at a
  // fraction of a decode's cost; the output is decoded only when they cannot tell.
  const std::optional<double> declaredBySource = filter.sourceSeconds();
  auto looksShort = [&](double length, std::optional<double> declared) {
    return declared && clearlyShort(length, expectedSeconds(*declared, plan->start, plan->length));
  };
  std::optional<double> length = packetSeconds(temp);
  if (int signal = pendingStopSignal()) return stopped(signal);
  if (!length || *length <= 0 || looksShort(*length, declaredBySource)) {
    ToolRun decoded = runQuietly(decodeArguments(ffmpegProgram(), temp.path()), &stopSignal);
    if (stopSignal != 0) return stopped(stopSignal);
    if (!decoded.started) return fail(decoded.failure);
    length = readBackSeconds(decoded.data);
    // Some containers hold headers alone for a cut that starts past the source's end or lasts no
    // time, and FFmpeg does not always say that nothing was encoded.
    const bool noSound = decoded.code != 0 || !length || *length <= 0;
    if (noSound && cut && declaredBySource &&
        expectedSeconds(*declaredBySource, plan->start, plan->length) <= 0) {
      return fail(nothingEncoded);
    }
    if (decoded.code != 0 || !length) {
      return fail(because(
          kCannotBeReadAsSound,
          "the output cannot be read back as audio: " +
              firstLineOf(decoded.text, "FFmpeg ended with code " + std::to_string(decoded.code))));
    }
  }
  // Clearly shorter than the longest of the source's streams: the sound's own length decides
  // (the picture of a video may run on after the sound ends).
  if (looksShort(*length, declaredBySource)) {
    ToolRun probe = runQuietly(declaredLengthArguments("ffprobe", options.input), &stopSignal);
    if (stopSignal != 0) return stopped(stopSignal);
    std::optional<double> declared = declaredSeconds(probe.text + probe.data);
    if (looksShort(*length, declared)) {
      const double expected = expectedSeconds(*declared, plan->start, plan->length);
      std::string why = filter.decodeErrors() > 0 ? " (" + filter.failureCause() + ")" : "";
      return fail(because(soundEndsEarly(*length, expected),
                          "the source is damaged: only " + seconds(*length) + " s of " +
                              seconds(expected) + " s could be decoded" + why));
    }
  }
  if (!temp.commit(&failure)) return fail(failure);
  return 0;
}

}  // namespace conv
