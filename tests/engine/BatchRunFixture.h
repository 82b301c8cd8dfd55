// A batch run over a fake window, with the recording shell, sound and message boxes, a plain
// message loop, and a private folder for everything (inputs, outputs, temp root, current
// directory), plus helpers that make and measure audio files with SoX and FFmpeg.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FakeBatchRunWindow.h"
#include "RecordingDesktop.h"
#include "engine/BatchRun.h"
#include "engine/DOSOutputs.h"
#include "engine/ProgressHandlers.h"
#include "platform/PlainMessageLoop.h"
#include "platform/ProgramFolder.h"
#include "shared/SharedSettings.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempFolder.h"

namespace batchrun {

// The argument in single quotes for /bin/sh.
inline std::string shellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// What a shell command prints on stdout.
inline std::string capture(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// A stereo tone of the given length, tagged with "KEY=value" comments.
inline void makeFlac(const std::string& path, double seconds,
                     const std::vector<std::string>& tags = {}) {
  std::string command = "sox -n -r 44100 -c 2 -b 16";
  for (size_t i = 0; i < tags.size(); ++i) {
    command += (i == 0 ? " --comment " : " --add-comment ") + shellQuote(tags[i]);
  }
  command += " " + shellQuote(path) + " synth " + std::to_string(seconds) + " sine 440";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// An MP4 holding only an AAC tone, with a title.
inline void makeMp4(const std::string& path, double seconds, const std::string& title) {
  const std::string command = "ffmpeg -nostdin -v error -f lavfi -i sine=frequency=330:duration=" +
                              std::to_string(seconds) + " -metadata title=" + shellQuote(title) +
                              " -c:a aac " + shellQuote(path);
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The length in seconds that ffprobe reads; NaN when it reads none.
inline double probeDuration(const std::string& path) {
  const std::string text = capture("ffprobe -v error -show_entries format=duration -of csv=p=0 " +
                                   shellQuote(path) + " 2>/dev/null");
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  return end == text.c_str() ? std::nan("") : seconds;
}

// The codec of the first audio stream, as ffprobe names it.
inline std::string probeCodec(const std::string& path) {
  std::string text =
      capture("ffprobe -v error -select_streams a:0 -show_entries stream=codec_name -of csv=p=0 " +
              shellQuote(path) + " 2>/dev/null");
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// The container's and the streams' tags, keys in lower case; a later key wins.
inline std::map<std::string, std::string> probeTags(const std::string& path) {
  const std::string text =
      capture("ffprobe -v error -show_entries format_tags:stream_tags -of default=nw=1 " +
              shellQuote(path) + " 2>/dev/null");
  std::map<std::string, std::string> tags;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.rfind("TAG:", 0) != 0) continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(4, equals - 4);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    tags[key] = line.substr(equals + 1);
  }
  return tags;
}

// Every path below folder, relative to it, sorted.
inline std::vector<std::string> treeOf(const std::string& folder) {
  std::vector<std::string> found;
  std::error_code ignored;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    found.push_back(std::filesystem::relative(it->path(), folder).string());
  }
  std::sort(found.begin(), found.end());
  return found;
}

class BatchRunFixture : public testing::Test {
 protected:
  void SetUp() override {
    for (const auto& folder : {in, out, runtime, cwd}) std::filesystem::create_directory(folder);
    oldCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(cwd);  // the tools start here
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) oldRuntime_ = old;
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    platform::setProgramFolder(QUORLIN_PROGRAM_DIR);
    platform::setMessageLoop(&loop);
    shared::SoundReminder = 0;
    shared::MusicCutter = 0;
    shared::CutStart = 0;
    shared::CutDuration = 0;
    shared::ToolExeName.clear();
    window.txtPath = out;

    // The window's handlers, as frmMain wires them; the test watches the tools go by.
    objDOS.ReceiveOutputs = [this](const std::string& piece) {
      noteTool();
      if (onEncoderOutput) onEncoderOutput(piece);
      handlers.objDOS_ReceiveOutputs(piece);
    };
    objDOS.CommandOver = [this] { handlers.objDOS_CommandOver(); };
    objSox.ReceiveOutputs = [this](const std::string&) { noteTool(); };
  }

  void TearDown() override {
    std::error_code ignored;
    std::filesystem::current_path(oldCwd_, ignored);
    if (oldRuntime_) {
      setenv("XDG_RUNTIME_DIR", oldRuntime_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    platform::setProgramFolder("");
    platform::setMessageLoop(nullptr);
    shared::SoundReminder = 0;
    shared::MusicCutter = 0;
    shared::CutStart = 0;
    shared::CutDuration = 0;
    shared::ToolExeName.clear();
  }

  // <temp root>, as the run sees it.
  std::string tempRootPath() const { return runtime + "/quorlin"; }

  // The last entries of the log: the end-of-run actions in their order.
  std::vector<std::string> endOfRunLog(const std::string& openedFolder, bool sound) const {
    std::vector<std::string> expected{"shell:" + openedFolder};
    if (sound) expected.push_back(std::string("sound:") + QUORLIN_PROGRAM_DIR + "/sound.wav");
    for (const char* entry :
         {"picDrag:shown", "Timer2:off", "controlsEnabled", "width:0", "caption:Done."}) {
      expected.push_back(entry);
    }
    return expected;
  }
  std::vector<std::string> logTail(size_t count) const {
    const auto& log = window.log;
    if (log.size() < count) return log;
    return {log.end() - static_cast<long>(count), log.end()};
  }

  // How often the log holds entry.
  long logCount(const std::string& entry) const {
    return std::count(window.log.begin(), window.log.end(), entry);
  }

  TempFolder dir;
  const std::string in = dir.file("in");
  const std::string out = dir.file("out");
  const std::string runtime = dir.file("runtime");
  const std::string cwd = dir.file("cwd");

  FakeBatchRunWindow window;
  RecordingShell shell{window.log};
  RecordingSound sound{window.log};
  RecordingMessageBoxes boxes;
  platform::PlainMessageLoop loop;
  DOSOutputs objDOS;
  DOSOutputs objSox;
  ProgressHandlers handlers{window};
  BatchRun run{window, objDOS, objSox};

  // Runs for every piece of the encoder's output, before the progress handler.
  std::function<void(const std::string&)> onEncoderOutput;
  // The tools seen producing output, each with the busy bar's state then ("soxi Timer2:on"),
  // consecutive repeats left out.
  std::vector<std::string> toolSteps;

 private:
  void noteTool() {
    const std::string step = shared::ToolExeName + (window.Timer2 ? " Timer2:on" : " Timer2:off");
    if (toolSteps.empty() || toolSteps.back() != step) toolSteps.push_back(step);
  }

  std::filesystem::path oldCwd_;
  std::optional<std::string> oldRuntime_;
};

}  // namespace batchrun
