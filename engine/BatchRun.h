// The batch run: converts the queue of the main window file by file through the three tools,
// then opens the output folder, plays the reminder and gives the window its controls back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/BatchRunWindow.h"
#include "engine/DOSOutputs.h"
#include "engine/FailureMessage.h"
#include "engine/RunOutputs.h"
#include "engine/ToolCommandLines.h"

class BatchRun {
 public:
  // objDOS runs the encoder (its events go to the window's progress and completion handlers);
  // objSox runs the tag dump and the decode. All three must outlive the object.
  BatchRun(BatchRunWindow& window, DOSOutputs& objDOS, DOSOutputs& objSox);
  BatchRun(const BatchRun&) = delete;
  BatchRun& operator=(const BatchRun&) = delete;

  // Converts lstFile entry 0 over and over until the queue is empty, then does the end-of-run
  // actions. Everything of the window and the shared settings is read at the moment it is used,
  // so files queued and choices changed during the run count. A step that fails is skipped. When
  // the encoder is not started (its runner has shown its one message and raised no CommandOver),
  // or no encoder line exists for the file, the run stops there: the queue keeps its files and
  // the end-of-run actions follow. Returns false at once, doing nothing, when a run is already
  // under way on this object (a call from inside the run); true when the run has ended.
  //
  // A file that gives no complete output (no regular file it may read, no output folder chosen,
  // an output folder that cannot be written, an output name that cannot be used, a short decode,
  // an encoder that says it failed or wrote no output in its pass) still leaves the queue; after
  // the end-of-run actions one message names every such file of the run with its reason, and an
  // error that stopped the run early. A file whose output name is that of an output the run
  // wrote, or of a source of the run (converted, being converted, or queued), gets a numbered
  // name (" (2)", " (3)", ...). With no output folder chosen, nothing is written and nothing
  // opens at the end.
  bool ConvertFiles();

  // True while ConvertFiles is under way.
  bool running() const { return running_; }

 private:
  bool convertFirstEntry();
  std::string outputFolderRefusal(const std::string& folderText, const std::string& outDir) const;
  std::string claimOutputName(engine::EncoderLineValues& values) const;
  std::vector<std::string> queueNow() const;
  std::string prepareFlac(const std::string& entry, const std::string& outDir,
                          std::optional<engine::EncoderLineValues>& values);
  bool runEncoder(const std::optional<std::string>& line);
  void failEntry(const std::string& entry, const std::string& reason);
  void endOfRun();
  void reportFailures();

  BatchRunWindow& window_;
  DOSOutputs& objDOS_;
  DOSOutputs& objSox_;
  bool running_ = false;
  unsigned commandOvers_ = 0;
  // Of the run under way: the files that left the queue, those of them that failed, what stopped
  // it early, what it must not write over, and the output folder it made at its start with the
  // reason it could not ("" when it could).
  size_t finished_ = 0;
  std::vector<engine::FailedFile> failed_;
  std::string stoppedBy_;
  engine::RunOutputs outputs_;
  std::string madeFolder_;
  std::string madeFolderRefusal_;
};
