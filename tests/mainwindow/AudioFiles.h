// Audio files for window tests, made with SoX and FFmpeg at test time, and what ffprobe reads
// back from the outputs.
#pragma once

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace audio {

// The text in single quotes for /bin/sh.
inline std::string quoted(const std::string& text) {
  std::string result = "'";
  for (char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return result + "'";
}

// What the shell command prints on stdout.
inline std::string output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// A stereo tone of the given length tagged with "KEY=value" comments. Returns false on failure.
inline bool makeFlac(const std::string& path, double seconds,
                     const std::vector<std::string>& tags = {}) {
  std::string command = "sox -n -r 44100 -c 2 -b 16";
  for (size_t i = 0; i < tags.size(); ++i)
    command += (i == 0 ? " --comment " : " --add-comment ") + quoted(tags[i]);
  command += " " + quoted(path) + " synth " + std::to_string(seconds) + " sine 440";
  return std::system(command.c_str()) == 0;
}

// An MP4 that holds only an AAC tone. Returns false on failure.
inline bool makeMp4(const std::string& path, double seconds) {
  const std::string command = "ffmpeg -nostdin -v error -f lavfi -i sine=frequency=330:duration=" +
                              std::to_string(seconds) + " -c:a aac " + quoted(path);
  return std::system(command.c_str()) == 0;
}

// The length in seconds that ffprobe reads; -1 when it reads none.
inline double duration(const std::string& path) {
  const std::string text = output("ffprobe -v error -show_entries format=duration -of csv=p=0 " +
                                  quoted(path) + " 2>/dev/null");
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  return end == text.c_str() ? -1 : seconds;
}

// The codec of the first audio stream.
inline std::string codec(const std::string& path) {
  std::string text =
      output("ffprobe -v error -select_streams a:0 -show_entries stream=codec_name -of csv=p=0 " +
             quoted(path) + " 2>/dev/null");
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The container's and the streams' tags, keys in lower case.
inline std::map<std::string, std::string> tags(const std::string& path) {
  const std::string text =
      output("ffprobe -v error -show_entries format_tags:stream_tags -of default=nw=1 " +
             quoted(path) + " 2>/dev/null");
  std::map<std::string, std::string> found;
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
    found[key] = line.substr(equals + 1);
  }
  return found;
}

}  // namespace audio
