/*
 * Builds the command lines for ffprobe (the source's declared audio length) and for FFmpeg (a full
 * decode of the output), reads the figures back out of their text, and compares them. The caller
 * runs each argument vector and passes its text to declaredSeconds or readBackSeconds.
 * expectedSeconds turns the declared length into the length after the cut, and clearlyShort then
 * judges the decoded length against it.
 */
#include "tools/conv/LengthCheck.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace conv {

namespace {

// The number after the last "key=" that starts a line; empty when there is none.
std::optional<double> lastFigure(std::string_view text, std::string_view key) {
  // Each matching line overwrites found, so the last one wins; a value that is not wholly a
  // number, such as "N/A", is skipped.
  std::optional<double> found;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (line.substr(0, key.size()) == key) {
      std::string value(line.substr(key.size()));
      char* stop = nullptr;
      double figure = std::strtod(value.c_str(), &stop);
      if (!value.empty() && stop == value.c_str() + value.size()) found = figure;
    }
    // For "\r\n" this lands on the "\n", which yields an empty line that cannot match a non-empty
    // key.
    at = end + 1;
  }
  return found;
}

}  // namespace

std::vector<std::string> declaredLengthArguments(const std::string& ffprobe,
                                                 const std::string& input) {
  return {ffprobe,           "-v",  "warning",
          "-select_streams", "a:0", "-show_entries",
          "stream=duration", "-of", "default=noprint_wrappers=1",
          "file:" + input};
}

std::optional<double> declaredSeconds(std::string_view ffprobeText) {
  if (ffprobeText.find("Estimating duration from bitrate") != std::string_view::npos) {
    return std::nullopt;
  }
  std::optional<double> seconds = lastFigure(ffprobeText, "duration=");
  // A zero or negative duration counts as no length.
  if (seconds && *seconds <= 0) return std::nullopt;
  return seconds;
}

std::vector<std::string> decodeArguments(const std::string& ffmpeg, const std::string& file) {
  return {ffmpeg,  "-nostdin", "-hide_banner", "-nostats", "-v",
          "error", "-i",       "file:" + file, "-map",     "0:a:0",
          "-f",    "null",     "-progress",    "pipe:1",   "-"};
}

std::optional<double> readBackSeconds(std::string_view progressText) {
  std::optional<double> us = lastFigure(progressText, "out_time_us=");
  if (!us) return std::nullopt;
  // Microseconds become seconds, and a negative figure is clamped to 0.
  return std::max(0.0, *us / 1e6);
}

double expectedSeconds(double declared, std::optional<double> start, std::optional<double> length) {
  // Example: declared 300, start 10, length 60 gives min(290, 60) = 60; a start past the end gives
  // 0.
  double seconds = std::max(0.0, declared - start.value_or(0));
  return length ? std::min(seconds, *length) : seconds;
}

bool clearlyShort(double decoded, double expected) {
  const double shortBy = expected - decoded;
  // Example: expected 300 and decoded 298.5 gives a shortfall of 1.5, which is over 1, so true;
  // decoded 299.5 gives 0.5, under both 1 and 6, so false.
  return shortBy > 0.25 && (shortBy > 1.0 || shortBy > 0.02 * expected);
}

}  // namespace conv
