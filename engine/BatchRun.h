// The batch run: converts the queue of the main window file by file through the three tools,
// then opens the output folder, plays the reminder and gives the window its controls back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/BatchRunWindow.h"
#include "engine/DOSOutputs.h"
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
  // A file that gives no complete output (no regular file to read, a short decode, no output
  // written by the encoder in its pass) still leaves the queue; after the end-of-run actions one
  // message names every such file of the run. A later file of the run whose output name was
  // already written by the run gets a numbered name (" (2)", " (3)", ...).
  bool ConvertFiles();

  // True while ConvertFiles is under way.
  bool running() const { return running_; }

 private:
  bool convertFirstEntry();
  bool prepareFlac(const std::string& entry, const std::string& outDir,
                   std::optional<engine::EncoderLineValues>& values);
  bool runEncoder(const std::optional<std::string>& line);
  void failEntry(const std::string& entry);
  void endOfRun();
  void reportFailures();

  BatchRunWindow& window_;
  DOSOutputs& objDOS_;
  DOSOutputs& objSox_;
  bool running_ = false;
  unsigned commandOvers_ = 0;
  // Of the run under way: the files that left the queue, those of them that failed, and the
  // outputs written.
  size_t finished_ = 0;
  std::vector<std::string> failed_;
  engine::RunOutputs outputs_;
};
