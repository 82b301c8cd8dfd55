#include "AudioFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "support/RunningProgram.h"

namespace {

void mustRun(const std::vector<std::string>& argv) {
  RunResult r = runProgram(argv);
  if (r.exitCode != 0) throw std::runtime_error("fixture failed: " + argv[0] + ": " + r.output);
}

std::string number(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// A value of ffprobe's flat output: "..." with \" \\ escapes, or a bare word.
std::string flatValue(const std::string& raw) {
  if (raw.size() < 2 || raw.front() != '"') return raw;
  std::string out;
  for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 2 < raw.size()) ++i;
    out += raw[i];
  }
  return out;
}

}  // namespace

std::string programFolder() { return QUORLIN_PROGRAM_DIR; }
std::string toolPath(const std::string& name) { return programFolder() + "/data/" + name; }

void makeTaggedFlac(const std::string& path, double seconds) {
  mustRun({"sox",
           "-n",
           "-r",
           "44100",
           "-c",
           "2",
           "-b",
           "16",
           "--comment",
           "TITLE=Song",
           "--add-comment",
           "ARTIST=Band",
           "--add-comment",
           "ALBUM=Disc",
           "--add-comment",
           "COMMENT=Nice",
           path,
           "synth",
           number(seconds),
           "sine",
           "440"});
}

void makeWav(const std::string& path, double seconds, int rate, int channels) {
  mustRun({"sox", "-n", "-r", std::to_string(rate), "-c", std::to_string(channels), "-b", "16",
           path, "synth", number(seconds), "sine", "330"});
}

void makeClip(const std::string& path, double seconds) {
  const bool avi = path.size() > 4 && path.compare(path.size() - 4, 4, ".avi") == 0;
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
  if (probe.sampleRate > 0) probe.decodedSeconds = double(samples) / probe.sampleRate;
  probe.valid = r.exitCode == 0 && probe.complaint.empty() && !probe.codec.empty() && samples > 0;
  if (r.exitCode != 0) probe.complaint += "ffprobe exit code " + std::to_string(r.exitCode);
  return probe;
}

std::string lastLine(const std::string& text) {
  std::string body = text;
  while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
  std::size_t cut = body.find_last_of("\r\n");
  return cut == std::string::npos ? body : body.substr(cut + 1);
}

std::string folderListing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

std::vector<std::string> mp3Line(const std::string& in, const std::string& out) {
  return {toolPath("conv"),
          "-i",
          in,
          "-y",
          "-vn",
          "-ab",
          "128k",
          "-ar",
          "44100",
          "-ac",
          "2",
          "-title",
          "Song",
          "-author",
          "Band",
          "-album",
          "",
          "-comment",
          "",
          out};
}
