#include "engine/BatchRun.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include "engine/DecodeCheck.h"
#include "engine/FailureMessage.h"
#include "engine/OutputNaming.h"
#include "engine/TagScan.h"
#include "engine/ToolCommandLines.h"
#include "engine/WindowCommandLines.h"
#include "platform/FileAccess.h"
#include "platform/FileStamp.h"
#include "platform/MessageBox.h"
#include "platform/MessageLoop.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/Sound.h"
#include "platform/TempRoot.h"
#include "shared/SharedSettings.h"

namespace {

// Makes one folder level. Returns false when it cannot (an empty name, a missing parent); an
// existing folder counts as made.
bool createFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directory(path, error);
  return !error;
}

// Runs one command through a runner. Returns the text read; "" when the tool was not started or
// the runner's wait failed. That error skips the step, as any failing step of the run, and its
// text goes to standard error.
std::string runTool(DOSOutputs& runner, const std::string& line) {
  try {
    return runner.ExecuteCommand(line);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorlin: %s\n", error.what());
    return "";
  }
}

// 11.txt receives the tag dump and a final CR LF. Returns false when it cannot be written (no
// folder for the temporary files, a failed write).
bool writeTagDump(const std::string& dump) {
  const auto path = engine::tagDumpPath();
  return path && platform::writeFileAtomically(*path, dump + "\r\n");
}

// Removes the decoded WAV a previous file (or run) may have left, so a decode that fails never
// hands the encoder another file's audio under this file's name.
void removeDecodedWav() {
  const auto wav = engine::tempWavPath();
  if (!wav) return;
  std::error_code ignored;
  std::filesystem::remove(*wav, ignored);
}

// Passes objDOS's CommandOver on to the window's handler and counts it, for as long as it lives.
class CommandOverCount {
 public:
  CommandOverCount(DOSOutputs& runner, unsigned& count)
      : runner_(runner), windowHandler_(runner.CommandOver) {
    runner_.CommandOver = [this, &count] {
      ++count;
      if (windowHandler_) windowHandler_();
    };
  }
  ~CommandOverCount() { runner_.CommandOver = std::move(windowHandler_); }
  CommandOverCount(const CommandOverCount&) = delete;
  CommandOverCount& operator=(const CommandOverCount&) = delete;

 private:
  DOSOutputs& runner_;
  std::function<void()> windowHandler_;
};

}  // namespace

BatchRun::BatchRun(BatchRunWindow& window, DOSOutputs& objDOS, DOSOutputs& objSox)
    : window_(window), objDOS_(objDOS), objSox_(objSox) {}

bool BatchRun::ConvertFiles() {
  if (running_) return false;
  running_ = true;
  struct Finish {
    bool& flag;
    ~Finish() { flag = false; }
  } finish{running_};
  CommandOverCount count(objDOS_, commandOvers_);
  finished_ = 0;
  failed_.clear();
  outputs_ = engine::RunOutputs();

  // 1. The output folder, as named now.
  createFolder(window_.txtPathText());
  // 2. The folder of the decoded WAV.
  if (const auto tmp = engine::tempFilesFolder()) createFolder(*tmp);

  // 3. One pass per file, always on entry 0, while the queue holds any.
  while (window_.lstFileCount() > 0) {
    if (!convertFirstEntry()) break;
  }

  // 4. The end of the run, then what failed in it.
  endOfRun();
  reportFailures();
  return true;
}

// One pass. Returns false when the encoder was not started, so the run must stop.
bool BatchRun::convertFirstEntry() {
  // 1. The output folder of this pass.
  const std::string outDir = engine::outputFolderOf(window_.txtPathText());

  // 2. The busy bar while the file is prepared.
  window_.setLblPBCaption("Preparing Files...");
  window_.setTimer2Enabled(true);

  // No tool ever starts on what is not a regular file (a FIFO or a device would block it, or
  // feed it without end).
  const std::string entry = window_.lstFileEntry(0);
  if (!platform::isRegularFile(entry)) {
    window_.setTimer2Enabled(false);
    failEntry(entry);
    return true;
  }

  // 3.-5. What the encoder line is made of, by input kind.
  std::optional<engine::EncoderLineValues> values;
  if (engine::isFlacInput(entry)) {
    if (!prepareFlac(entry, outDir, values)) {
      // No complete decode: nothing is encoded for this file.
      window_.setTimer2Enabled(false);
      failEntry(entry);
      return true;
    }
  } else {
    shared::ToolExeName = engine::kConvExe;
    values = engine::encoderValues(window_, outDir, std::nullopt);
  }

  // An output this run has written already keeps its name; this file takes a numbered one.
  std::optional<std::string> line;
  std::optional<std::string> output;
  std::optional<platform::FileStamp> before;
  if (values) {
    values->outSuffix = outputs_.freeSuffix(*values);
    line = engine::encoderLine(*values);
    output = engine::outputPath(*values);
    before = platform::fileStamp(*output);
  }

  // 6. The encoder.
  window_.setTimer2Enabled(false);
  if (!runEncoder(line)) return false;
  ++finished_;
  if (!output || !outputs_.noteIfWritten(*output, before)) failed_.push_back(entry);
  return true;
}

// A file that cannot give a complete output leaves the queue without the encoder, and is named at
// the end of the run.
void BatchRun::failEntry(const std::string& entry) {
  window_.lstFileRemoveFirst();
  window_.LVRemoveFirstRow();
  removeDecodedWav();
  ++finished_;
  failed_.push_back(entry);
}

// The tag dump, the tag scan and the decode of a FLAC file, then what its encoder line is made of
// (nothing when no line can be made). Returns false, before the line, when the decode did not
// give the whole file.
bool BatchRun::prepareFlac(const std::string& entry, const std::string& outDir,
                           std::optional<engine::EncoderLineValues>& values) {
  // 1. The tag dump.
  shared::ToolExeName = engine::kSoxiExe;
  const std::string dump = runTool(objSox_, engine::tagDumpLine(window_));
  // 2. No tag is carried over from an earlier file.
  engine::TagValues tags;
  // 3. The dump, kept for the user.
  writeTagDump(dump);
  // 4. The four tags.
  tags = engine::scanTags(dump);
  // 5. The decode into the temporary WAV, which must hold the whole file.
  shared::ToolExeName = engine::kSoxExe;
  removeDecodedWav();
  const auto decode = engine::decodeLine(window_);
  if (decode) runTool(objSox_, *decode);
  const auto wav = engine::tempWavPath();
  if (!decode || !wav || !engine::decodeIsComplete(entry, *wav)) return false;
  // 6. The encoder line with those tags.
  shared::ToolExeName = engine::kConvExe;
  values = engine::encoderValues(window_, outDir, tags);
  return true;
}

// Hands the line to objDOS (an empty line when there is none, which the runner refuses with its
// message, so an earlier file's line never runs again). Returns whether CommandOver came.
bool BatchRun::runEncoder(const std::optional<std::string>& line) {
  const unsigned before = commandOvers_;
  objDOS_.setCommandLine(line.value_or(""));
  runTool(objDOS_, "");
  platform::messageLoop().processPending();
  return commandOvers_ != before;
}

void BatchRun::endOfRun() {
  // 1. The output folder, as the user typed it.
  platform::shell().open(window_.txtPathText());
  // 2. The reminder, played to its end.
  if (shared::SoundReminder == 0)
    platform::sound().playSync(platform::programFolder() + "/sound.wav");
  // 3. The drop area.
  window_.setPicDragVisible(true);
  // 4. The busy bar.
  window_.setTimer2Enabled(false);
  // 5. The controls.
  window_.enableControlsAfterRun();
  // 6. and 7. An empty bar and the last word.
  window_.setImgPBWidth(0);
  window_.setLblPBCaption("Done.");
}

// One message for every file of the run that gave no complete output.
void BatchRun::reportFailures() {
  if (failed_.empty()) return;
  platform::messageBoxes().show(engine::failureMessage(failed_, finished_), platform::kAppTitle,
                                platform::kMbIconExclamation);
}
