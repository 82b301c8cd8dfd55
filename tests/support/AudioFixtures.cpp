/*
 * Builds test media by running SoX and FFmpeg, and reads files back through ffprobe and FFmpeg,
 * turning their text output into durations, codecs, tag maps and an AudioProbe. Each maker and
 * probe builds an argument vector and hands it to runProgram. Makers either report the exit code
 * as a bool or throw through mustRun. Probes parse stdout line by line. Most FFmpeg and ffprobe
 * paths carry a "file:" prefix so that a colon in a name is not taken as a protocol.
 */
#include "support/AudioFixtures.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "support/RunningProgram.h"

namespace fixtures {
namespace {

std::string stdoutOf(const std::vector<std::string>& argv) {
  return runProgram(argv, /*stdoutOnly=*/true).output;
}

// Cuts at the first CR or LF, so "aac\n" gives "aac"; text with neither comes back whole.
std::string firstLine(std::string text) {
  const auto end = text.find_first_of("\r\n");
  return end == std::string::npos ? text : text.substr(0, end);
}

// For makers that report no failure themselves: a nonzero exit throws, naming the program and
// carrying its output.
void mustRun(const std::vector<std::string>& argv) {
  RunResult r = runProgram(argv);
  if (r.exitCode != 0) throw std::runtime_error("fixture failed: " + argv[0] + ": " + r.output);
}

// Default stream formatting keeps six significant digits: 0.5 gives "0.5" and 1200 gives "1200",
// where std::to_string would give "0.500000".
std::string number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// A value of ffprobe's flat output: "..." with \" \\ escapes, or a bare word.
std::string flatValue(const std::string& raw) {
  // The first and last characters are taken as the quotes and skipped, and a backslash is dropped
  // in favour of the character after it: for "a\"b" the loop adds a, then the escaped quote, then
  // b, giving a"b.
  if (raw.size() < 2 || raw.front() != '"') return raw;
  std::string out;
  for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 2 < raw.size()) ++i;
    out += raw[i];
  }
  return out;
}

}  // namespace

bool makeFlac(const std::string& path, double seconds, const std::vector<std::string>& tags) {
  std::vector<std::string> argv = {"sox", "-n", "-r", "44100", "-c", "2", "-b", "16"};
  // The first tag goes with --comment and each later one with --add-comment, so later tags add to
  // the first rather than replace it; they precede the path, so they apply to the output file.
  for (size_t i = 0; i < tags.size(); ++i) {
    argv.push_back(i == 0 ? "--comment" : "--add-comment");
    argv.push_back(tags[i]);
  }
  for (const std::string& a : {path, std::string("synth"), std::to_string(seconds),
                               std::string("sine"), std::string("440")}) {
    argv.push_back(a);
  }
  return runProgram(argv).exitCode == 0;
}

void makeLongFlac(const std::string& path, double seconds) {
  mustRun({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
           "sine=frequency=440:sample_rate=44100:duration=" + number(seconds), "-ac", "2",
           "-sample_fmt", "s16", "-compression_level", "0", "file:" + path});
}

bool makeMp4(const std::string& path, double seconds, const std::string& title) {
  std::vector<std::string> argv = {
      "ffmpeg", "-nostdin", "-v", "error",
      "-f",     "lavfi",    "-i", "sine=frequency=330:duration=" + std::to_string(seconds)};
  // An empty title adds no -metadata pair at all.
  if (!title.empty()) {
    argv.push_back("-metadata");
    argv.push_back("title=" + title);
  }
  for (const std::string& a : {std::string("-c:a"), std::string("aac"), "file:" + path}) {
    argv.push_back(a);
  }
  return runProgram(argv).exitCode == 0;
}

double probeDuration(const std::string& path) {
  const std::string text = stdoutOf({"ffprobe", "-v", "error", "-show_entries", "format=duration",
                                     "-of", "csv=p=0", "file:" + path});
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  // strtod leaves end at the start when no number begins the text, as with empty output, which
  // gives -1; "12.5\n" gives 12.5.
  return end == text.c_str() ? -1 : seconds;
}

std::string probeCodec(const std::string& path) {
  return firstLine(stdoutOf({"ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                             "stream=codec_name", "-of", "csv=p=0", "file:" + path}));
}

std::map<std::string, std::string> probeTags(const std::string& path) {
  const std::string text =
      stdoutOf({"ffprobe", "-v", "error", "-show_entries", "format_tags:stream_tags", "-of",
                "default=nw=1", "file:" + path});
  std::map<std::string, std::string> tags;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    const size_t equals = line.find('=');
    // Only TAG:key=value lines count, split at the first '=' so a value may itself hold '=';
    // "TAG:ARTIST=Band" becomes artist -> Band.
    if (line.rfind("TAG:", 0) != 0 || equals == std::string::npos) continue;
    std::string key = line.substr(4, equals - 4);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    tags[key] = line.substr(equals + 1);
  }
  return tags;
}

void makeTaggedFlac(const std::string& path, double seconds) {
  if (!makeFlac(path, seconds, {"TITLE=Song", "ARTIST=Band", "ALBUM=Disc", "COMMENT=Nice"})) {
    throw std::runtime_error("fixture failed: sox: " + path);
  }
}

void makeWav(const std::string& path, double seconds, int rate, int channels) {
  mustRun({"sox", "-n", "-r", std::to_string(rate), "-c", std::to_string(channels), "-b", "16",
           path, "synth", number(seconds), "sine", "330"});
}

void makeClip(const std::string& path, double seconds) {
  const bool avi = path.size() > 4 && path.compare(path.size() - 4, 4, ".avi") == 0;
  // -y lets FFmpeg overwrite an existing file; the test pattern and the sine are two separate
  // lavfi inputs, one for the video stream and one for the audio.
  mustRun({"ffmpeg",
           "-nostdin",
           "-v",
           "error",
           "-y",
           "-f",
           "lavfi",
           "-i",
           "testsrc=size=64x48:rate=5:duration=" + number(seconds),
           "-f",
           "lavfi",
           "-i",
           "sine=frequency=550:sample_rate=44100:duration=" + number(seconds),
           "-ac",
           "2",
           "-c:v",
           "mpeg4",
           "-c:a",
           "libmp3lame",
           "-b:a",
           "128k",
           "-metadata",
           "title=Clip",
           "-metadata",
           "artist=Maker",
           "-metadata",
           "album=Reel",
           "-metadata",
           "comment=Shot",
           path});
}

AudioProbe probeAudio(const std::string& path) {
  AudioProbe probe;
  // Asking for frame=nb_samples lists every frame of the chosen stream, and the flat format prints
  // one key=value per line with strings quoted.
  RunResult r =
      runProgram({"ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                  "stream=codec_name,sample_rate,channels,bits_per_raw_sample:stream_tags:"
                  "format_tags:"
                  "frame=nb_samples",
                  "-of", "flat", path});
  long samples = 0;
  std::istringstream lines(r.output);
  std::string line;
  while (std::getline(lines, line)) {
    std::size_t eq = line.find('=');
    // Anything that is not key=value becomes a complaint, and any complaint makes the probe
    // invalid.
    if (eq == std::string::npos) {
      probe.complaint += line + "\n";
      continue;
    }
    std::string key = line.substr(0, eq);
    std::string value = flatValue(line.substr(eq + 1));
    if (key.rfind("frames.frame.", 0) == 0) {
      samples += std::atol(value.c_str());
    } else if (key == "streams.stream.0.codec_name") {
      probe.codec = value;
    } else if (key == "streams.stream.0.sample_rate") {
      probe.sampleRate = std::atol(value.c_str());
    } else if (key == "streams.stream.0.bits_per_raw_sample") {
      probe.bitsPerSample = std::atoi(value.c_str());
    } else if (key == "streams.stream.0.channels") {
      probe.channels = std::atoi(value.c_str());
    } else if (std::size_t at = key.find(".tags."); at != std::string::npos) {
      std::string name = key.substr(at + 6);
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return std::tolower(c); });
      probe.tags[name] = value;
    } else {
      probe.complaint += line + "\n";
    }
  }
  // 441000 samples at 44100 Hz give 10 seconds; without a sample rate decodedSeconds stays 0.
  if (probe.sampleRate > 0) probe.decodedSeconds = double(samples) / probe.sampleRate;
  probe.valid = r.exitCode == 0 && probe.complaint.empty() && !probe.codec.empty() && samples > 0;
  // valid is already false here; the exit code only adds to complaint.
  if (r.exitCode != 0) probe.complaint += "ffprobe exit code " + std::to_string(r.exitCode);
  return probe;
}

bool makeMp3(const std::string& path, double seconds) {
  return runProgram({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                     "sine=frequency=440:sample_rate=44100:duration=" + std::to_string(seconds),
                     "-ac", "2", "-c:a", "libmp3lame", "-b:a", "128k", "file:" + path})
             .exitCode == 0;
}

double decodedSeconds(const std::string& path) {
  // Mono 8000 Hz 16-bit: two bytes for every 1/8000 s decoded.
  constexpr double kBytesPerSecond = 2 * 8000;
  // Resampled to mono 8000 Hz raw 16-bit on stdout, the byte count alone measures length: 32000
  // bytes give 2 seconds.
  const RunResult decoded =
      runProgram({"ffmpeg", "-nostdin", "-v", "quiet", "-i", "file:" + path, "-map", "0:a:0", "-ac",
                  "1", "-ar", "8000", "-f", "s16le", "-"},
                 /*stdoutOnly=*/true);
  // No bytes at all, whether FFmpeg failed or the stream is empty, gives -1 rather than 0.
  if (decoded.output.empty()) return -1;
  return double(decoded.output.size()) / kBytesPerSecond;
}

}  // namespace fixtures
