#include "engine/BatchRun.h"

#include <exception>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include "engine/DecodeCheck.h"
#include "engine/FailureMessage.h"
#include "engine/OutputNaming.h"
#include "engine/RunFolders.h"
#include "engine/SourceAccess.h"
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
#include "shared/FailureWords.h"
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
// the runner's wait failed. That error is kept in waitError: the tool may still be at work, so the
// run must stop and tell it.
std::string runTool(DOSOutputs& runner, const std::string& line, std::string& waitError) {
  try {
    return runner.ExecuteCommand(line);
  } catch (const std::exception& error) {
    waitError = error.what();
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

// Why the decoded WAV does not hold the whole FLAC file; "" when it does. A decode cut short by a
// full disk is told as such, not as damaged sound.
std::string decodeFailure(const std::string& flac, const std::string& wav) {
  const auto outcome = engine::checkDecode(flac, wav);
  if (outcome.complete) return "";
  if (engine::diskIsFull(std::filesystem::path(wav).parent_path().string()))
    return shared::kDiskIsFull;
  if (outcome.decodedSeconds == 0 || !outcome.declaredSeconds) return shared::kCannotBeReadAsSound;
  return shared::soundEndsEarly(outcome.decodedSeconds, *outcome.declaredSeconds);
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
  stoppedBy_.clear();
  outputs_ = engine::RunOutputs();

  // The output folder, as named now; why it cannot be made is kept for the files meant for it.
  madeFolder_ = window_.txtPathText();
  madeFolderRefusal_ = engine::makeOutputFolder(madeFolder_);
  // The folder of the decoded WAV.
  if (const auto tmp = engine::tempFilesFolder()) createFolder(*tmp);

  // One pass per file, always on entry 0, while the queue holds any. An error out of a pass stops
  // the run; the window still gets its controls back, and the message at the end tells it.
  try {
    while (window_.lstFileCount() > 0) {
      if (!convertFirstEntry()) break;
    }
  } catch (const std::exception& error) {
    stoppedBy_ = error.what();
  }

  // The end of the run, then what failed in it.
  endOfRun();
  reportFailures();
  return true;
}

// One pass. Returns false when the run must stop: the encoder was not started, or a tool's wait
// failed.
bool BatchRun::convertFirstEntry() {
  // The output folder of this pass.
  const std::string folderText = window_.txtPathText();
  const std::string outDir = engine::outputFolderOf(folderText);

  // The busy bar while the file is prepared.
  window_.setLblPBCaption("Preparing Files...");
  window_.setTimer2Enabled(true);

  // The file stays a source of the run once it has left the queue: no later output replaces it.
  const std::string entry = window_.lstFileEntry(0);
  outputs_.noteSource(entry);

  // No tool ever starts on what is not a regular file the user may read (a FIFO or a device
  // would block it, or feed it without end), nor when the output has nowhere to go: no folder
  // chosen ("" must never become the root folder) or one that takes no files.
  if (const std::string refusal = engine::sourceRefusal(entry); !refusal.empty()) {
    failEntry(entry, refusal);
    return true;
  }
  if (folderText.empty()) {
    failEntry(entry, shared::kNoOutputFolder);
    return true;
  }
  if (const std::string refusal = outputFolderRefusal(folderText, outDir); !refusal.empty()) {
    failEntry(entry, shared::outputFolderCannotBeWritten(refusal));
    return true;
  }

  // What the encoder line is made of for other input. Nothing is decoded or encoded for a file
  // whose output's name cannot be used; FLAC input names its output alike.
  std::optional<engine::EncoderLineValues> values =
      engine::encoderValues(window_, outDir, std::nullopt);
  if (values) {
    if (const std::string refusal = claimOutputName(*values); !refusal.empty()) {
      failEntry(entry, refusal);
      return true;
    }
  }
  if (engine::isFlacInput(entry)) {
    values.reset();
    const std::string failure = prepareFlac(entry, outDir, values);
    if (!stoppedBy_.empty()) return false;
    if (!failure.empty()) {
      // No complete decode: nothing is encoded for this file.
      failEntry(entry, failure);
      return true;
    }
    // The choices and the folder may have changed while the file was decoded.
    if (values) {
      if (const std::string refusal = claimOutputName(*values); !refusal.empty()) {
        failEntry(entry, refusal);
        return true;
      }
    }
  } else {
    shared::ToolExeName = engine::kConvExe;
  }

  std::optional<std::string> line;
  std::optional<std::string> output;
  std::optional<platform::FileStamp> before;
  if (values) {
    line = engine::encoderLine(*values);
    output = engine::outputPath(*values);
    before = platform::fileStamp(*output);
  }

  // The encoder, whose own last words decide first: when it says it failed, so did the file,
  // whatever stands at the output's name now (another user's file may have taken it).
  window_.setTimer2Enabled(false);
  if (!runEncoder(line)) return false;
  ++finished_;
  if (const auto error = engine::encoderError(objDOS_.Outputs())) {
    failed_.push_back({entry, *error});
  } else if (!output || !outputs_.noteIfWritten(*output, before)) {
    failed_.push_back({entry, engine::kEncoderWroteNothing});
  }
  return true;
}

// Gives values the output's name of the pass: never that of a file this run wrote or of a source
// of the run (the queue as it stands now), a numbered one instead. Returns why no output can be
// put in place under that name; "" when it can, or when no line exists (the runner refuses it).
std::string BatchRun::claimOutputName(engine::EncoderLineValues& values) const {
  values.outSuffix = outputs_.freeSuffix(values, [this] { return queueNow(); });
  const auto path = engine::outputPath(values);
  if (!path) return "";
  const std::string refusal = engine::outputNameRefusal(*path);
  return refusal.empty() ? "" : shared::outputNameCannotBeUsed(refusal);
}

// Why no output can be written into the pass's folder; "" when it can. For the folder the run
// made at its start, the reason it could not be made says more than what is there now.
std::string BatchRun::outputFolderRefusal(const std::string& folderText,
                                          const std::string& outDir) const {
  const std::string refusal = engine::outputFolderRefusal(outDir);
  if (!refusal.empty() && folderText == madeFolder_ && !madeFolderRefusal_.empty())
    return madeFolderRefusal_;
  return refusal;
}

// Every entry of the queue as it stands now.
std::vector<std::string> BatchRun::queueNow() const {
  std::vector<std::string> entries;
  for (int i = 0, count = window_.lstFileCount(); i < count; ++i)
    entries.push_back(window_.lstFileEntry(i));
  return entries;
}

// A file that cannot give a complete output leaves the queue without the encoder, and is named at
// the end of the run with the reason.
void BatchRun::failEntry(const std::string& entry, const std::string& reason) {
  window_.setTimer2Enabled(false);
  window_.lstFileRemoveFirst();
  window_.LVRemoveFirstRow();
  removeDecodedWav();
  ++finished_;
  failed_.push_back({entry, reason});
}

// The tag dump, the tag scan and the decode of a FLAC file, then what its encoder line is made of
// (nothing when no line can be made). Returns why the file cannot be encoded, before the line,
// when the decode did not give the whole file; "" otherwise, also when a tool's wait failed and
// the run must stop (stoppedBy_ then says why).
std::string BatchRun::prepareFlac(const std::string& entry, const std::string& outDir,
                                  std::optional<engine::EncoderLineValues>& values) {
  // The tag dump.
  shared::ToolExeName = engine::kSoxiExe;
  const std::string dump = runTool(objSox_, engine::tagDumpLine(window_), stoppedBy_);
  if (!stoppedBy_.empty()) return "";
  // No tag is carried over from an earlier file.
  engine::TagValues tags;
  // The dump goes to 11.txt, which nothing in the program reads: it holds the tag list of the
  // last FLAC file while Quorlin runs, and goes with Quorlin's own folder when Quorlin ends.
  writeTagDump(dump);
  // The four tags.
  tags = engine::scanTags(dump);
  // The decode into the temporary WAV, which must hold the whole file.
  shared::ToolExeName = engine::kSoxExe;
  removeDecodedWav();
  const auto decode = engine::decodeLine(window_);
  const auto wav = engine::tempWavPath();
  if (!decode || !wav) return engine::kNoTemporaryFolder;
  runTool(objSox_, *decode, stoppedBy_);
  if (!stoppedBy_.empty()) return "";
  if (std::string failure = decodeFailure(entry, *wav); !failure.empty()) return failure;
  // The encoder line with those tags.
  shared::ToolExeName = engine::kConvExe;
  values = engine::encoderValues(window_, outDir, tags);
  return "";
}

// Hands the line to objDOS (an empty line when there is none, which the runner refuses with its
// message, so an earlier file's line never runs again). Returns whether CommandOver came.
bool BatchRun::runEncoder(const std::optional<std::string>& line) {
  const unsigned before = commandOvers_;
  objDOS_.setCommandLine(line.value_or(""));
  runTool(objDOS_, "", stoppedBy_);
  platform::messageLoop().processPending();
  return commandOvers_ != before;
}

void BatchRun::endOfRun() {
  // The output folder, as the user typed it; with none chosen, nothing opens.
  if (const std::string folder = window_.txtPathText(); !folder.empty())
    platform::shell().open(folder);
  // The reminder, played to its end.
  if (shared::SoundReminder == 0)
    platform::sound().playSync(platform::programFolder() + "/sound.wav");
  // The drop area.
  window_.setPicDragVisible(true);
  // The busy bar.
  window_.setTimer2Enabled(false);
  // The controls.
  window_.enableControlsAfterRun();
  // An empty bar and the last word.
  window_.setImgPBWidth(0);
  window_.setLblPBCaption("Done.");
}

// One message for every file of the run that gave no complete output, each with its reason, and
// for an error that stopped the run.
void BatchRun::reportFailures() {
  const std::string message = engine::failureMessage(failed_, finished_, stoppedBy_);
  if (message.empty()) return;
  platform::messageBoxes().show(message, platform::kAppTitle, platform::kMbIconExclamation);
}
