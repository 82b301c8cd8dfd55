// The main window's handlers of the encoder runner's events: the progress display while conv
// runs, and taking the finished file off the queue when it is done.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ConversionWindow.h"

class ProgressHandlers {
 public:
  explicit ProgressHandlers(ConversionWindow& window) : window_(window) {}

  // For objDOS.ReceiveOutputs: reads the length (once per file) and the time encoded so far out of
  // one piece of the encoder's output and sets imgPB's width and lblPB's caption. A piece without
  // a "time=" figure leaves the display as it was. Shows no message, never fails.
  void objDOS_ReceiveOutputs(const std::string& CommandOutputs);

  // For objDOS.CommandOver: removes lstFile entry 0 and LV row 1, deletes the decoded WAV and
  // forgets the length. Each step that cannot be done is skipped; never fails.
  void objDOS_CommandOver();

  // The length in whole seconds of the file being encoded; 0 while it is not known.
  int32_t FileDuration() const { return FileDuration_; }

 private:
  ConversionWindow& window_;
  int32_t FileDuration_ = 0;
};
