// A batch run over a fake window, with the recording shell, sound and message boxes, a plain
// message loop, a private temp root, and a private folder for the rest (inputs, outputs, current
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
#include "engine/BatchRun.h"
#include "engine/DOSOutputs.h"
#include "engine/ProgressHandlers.h"
#include "platform/PlainMessageLoop.h"
#include "platform/ProgramFolder.h"
#include "shared/SharedSettings.h"
#include "support/AudioFixtures.h"
#include "support/DesktopRecorder.h"
#include "support/PrivateFolders.h"
#include "support/RecordingMessageBoxes.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"

namespace batchrun {

// A stereo tone of the given length, tagged with "KEY=value" comments.
inline void makeFlac(const std::string& path, double seconds,
                     const std::vector<std::string>& tags = {}) {
  ASSERT_TRUE(fixtures::makeFlac(path, seconds, tags)) << path;
}

// An MP4 holding only an AAC tone, with a title.
inline void makeMp4(const std::string& path, double seconds, const std::string& title) {
  ASSERT_TRUE(fixtures::makeMp4(path, seconds, title)) << path;
}

using fixtures::probeCodec;
using fixtures::probeDuration;
using fixtures::probeTags;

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
    for (const auto& folder : {in, out, cwd}) std::filesystem::create_directory(folder);
    oldCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(cwd);  // the tools start here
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
    platform::setProgramFolder("");
    platform::setMessageLoop(nullptr);
    shared::SoundReminder = 0;
    shared::MusicCutter = 0;
    shared::CutStart = 0;
    shared::CutDuration = 0;
    shared::ToolExeName.clear();
  }

  // <temp root>, as the run sees it.
  std::string tempRootPath() const { return folders.quorlin(); }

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

  PrivateFolders folders;  // the lock and the temp root
  TempFolder dir;
  const std::string in = dir.file("in");
  const std::string out = dir.file("out");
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
};

}  // namespace batchrun
