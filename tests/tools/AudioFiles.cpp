/*
 * Builds conv's argument lines and tool paths from the build's program folder, and picks lines out
 * of a program's text. It also writes shell scripts that conv runs in place of FFmpeg.
 * NotedFfmpeg's script appends each argument that follows -i to a notes file, then runs the real
 * ffmpeg. Its readers all parse that file: inputs lists the notes in order, encodesOf counts those
 * equal to "file:" plus a source, and decodes counts those naming a file that begins with
 * ".conv-".
 */
#include "AudioFiles.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "support/TempFolder.h"

std::string programFolder() { return QUORLIN_PROGRAM_DIR; }
std::string toolPath(const std::string& name) { return programFolder() + "/data/" + name; }

std::string lastLine(const std::string& text) {
  std::string body = text;
  while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
  // Trailing CR and LF are trimmed first, so "a\nb\n" gives "b"; with no line break left, the
  // whole body is the last line.
  std::size_t cut = body.find_last_of("\r\n");
  return cut == std::string::npos ? body : body.substr(cut + 1);
}

std::string lineBeforeLast(const std::string& text) {
  std::string body = text;
  while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
  std::size_t cut = body.find_last_of("\r\n");
  // For "a\nb\n" the trimmed body is "a\nb", the cut is at 1, and the last line of "a" is "a"; a
  // text of a single line gives "".
  return cut == std::string::npos ? "" : lastLine(body.substr(0, cut));
}

std::string failureReason(const std::string& text) {
  const std::string head = "conv: error: ";
  const std::string last = lastLine(text);
  if (last.rfind(head, 0) != 0) return "";
  std::size_t lines = 0;
  // Counts the occurrences of head that begin a line (at 0, or after CR or LF); the last line is
  // one of them, so a count of exactly one means no earlier line began that way.
  for (std::size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
    if (at == 0 || text[at - 1] == '\n' || text[at - 1] == '\r') ++lines;
  }
  return lines == 1 ? last.substr(head.size()) : "";
}

std::string folderListing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string out;
  // Joins the names with single spaces, so an empty folder gives "" and two files give "a b".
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

std::vector<std::string> withFfmpeg(const std::string& ffmpeg,
                                    const std::vector<std::string>& argv) {
  // Running through env puts the variable into conv's environment without changing this test
  // process's own.
  std::vector<std::string> line = {"env", "CONV_FFMPEG=" + ffmpeg};
  line.insert(line.end(), argv.begin(), argv.end());
  return line;
}

void writeStandIn(const std::string& path, const std::string& script) {
  writeWholeFile(path, "#!/bin/sh\n" + script);
  // 0755 lets every user run the script, which a conv started under another user needs.
  std::filesystem::permissions(path, static_cast<std::filesystem::perms>(0755));
}

NotedFfmpeg::NotedFfmpeg(const std::string& folder, const std::string& afterEncoding)
    : path_(folder + "/noted-ffmpeg"), notes_(folder + "/ffmpeg-inputs") {
  // Each argument is kept in $previous for the next pass, so the one right after -i gets noted;
  // after the loop, $previous holds the last argument.
  std::string script =
      "previous=\n"
      "for argument; do\n"
      "  [ \"$previous\" = -i ] && printf '%s\\n' \"$argument\" >> '" +
      notes_ +
      "'\n"
      "  previous=$argument\n"
      "done\n";
  if (afterEncoding.empty()) {
    script += "exec ffmpeg \"$@\"\n";
  } else {
    // $previous holds the last argument: the file FFmpeg writes.
    script +=
        "ffmpeg \"$@\"\n"
        "code=$?\n"
        "case $previous in file:*/.conv-*)\n" +
        afterEncoding +
        "\n;; esac\n"
        "exit $code\n";
  }
  writeStandIn(path_, script);
  // Written to by whichever user runs conv.
  writeWholeFile(notes_, "");
  // The notes file exists before any run, so inputs() reads an empty list rather than a missing
  // file; permissions() sets 0666 exactly, whatever the umask.
  std::filesystem::permissions(notes_, static_cast<std::filesystem::perms>(0666));
}

int NotedFfmpeg::encodesOf(const std::string& source) const {
  int count = 0;
  // Adding the comparison's bool counts one per matching note.
  for (const std::string& input : inputs()) count += input == "file:" + source;
  return count;
}

std::vector<std::string> NotedFfmpeg::inputs() const {
  std::vector<std::string> inputs;
  std::istringstream notes(readWholeFile(notes_));
  for (std::string line; std::getline(notes, line);) inputs.push_back(line);
  return inputs;
}

int NotedFfmpeg::decodes() const {
  int count = 0;
  for (const std::string& input : inputs()) {
    if (input.rfind("file:", 0) != 0) continue;
    const std::size_t slash = input.find_last_of('/');
    // Takes the name after the last slash, or after the five characters of "file:" when there is
    // none, so "file:/t/.conv-x" counts.
    const std::string name = input.substr(slash == std::string::npos ? 5 : slash + 1);
    if (name.rfind(".conv-", 0) == 0) ++count;
  }
  return count;
}
