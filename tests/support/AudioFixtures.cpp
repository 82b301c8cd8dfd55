#include "support/AudioFixtures.h"

#include <cctype>
#include <cstdlib>

#include "support/RunningProgram.h"

namespace fixtures {
namespace {

std::string stdoutOf(const std::vector<std::string>& argv) {
  return runProgram(argv, /*stdoutOnly=*/true).output;
}

std::string firstLine(std::string text) {
  const auto end = text.find_first_of("\r\n");
  return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace

bool makeFlac(const std::string& path, double seconds, const std::vector<std::string>& tags) {
  std::vector<std::string> argv = {"sox", "-n", "-r", "44100", "-c", "2", "-b", "16"};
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

bool makeMp4(const std::string& path, double seconds, const std::string& title) {
  std::vector<std::string> argv = {
      "ffmpeg", "-nostdin", "-v", "error",
      "-f",     "lavfi",    "-i", "sine=frequency=330:duration=" + std::to_string(seconds)};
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
    if (line.rfind("TAG:", 0) != 0 || equals == std::string::npos) continue;
    std::string key = line.substr(4, equals - 4);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    tags[key] = line.substr(equals + 1);
  }
  return tags;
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
  const RunResult decoded =
      runProgram({"ffmpeg", "-nostdin", "-v", "quiet", "-i", "file:" + path, "-map", "0:a:0", "-ac",
                  "1", "-ar", "8000", "-f", "s16le", "-"},
                 /*stdoutOnly=*/true);
  if (decoded.output.empty()) return -1;
  return double(decoded.output.size()) / kBytesPerSecond;
}

}  // namespace fixtures
