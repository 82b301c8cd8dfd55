// A main window for batch-run tests: an in-memory queue and choices, and one log of everything
// the run writes to it, in order.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "InMemoryWindow.h"
#include "engine/BatchRunWindow.h"

class FakeBatchRunWindow : public InMemoryWindow<BatchRunWindow> {
 public:
  bool Timer2 = false;
  bool picDragVisible = false;
  // "caption:<text>", "width:<twips>", "Timer2:on|off", "picDrag:shown|hidden",
  // "controlsEnabled", and whatever the test adds (the shell and the sound write here too).
  std::vector<std::string> log;
  // When set, the output folder is the one it gives for lstFile entry 0 ("" when the queue is
  // empty), as if the user changed it before each file; otherwise txtPath.
  std::function<std::string(const std::string& entry)> txtPathFor;

  std::string txtPathText() const override {
    return txtPathFor ? txtPathFor(lstFileEntry(0)) : txtPath;
  }

  void setImgPBWidth(float twips) override {
    log.push_back("width:" + std::to_string(static_cast<int>(twips)));
  }
  void setLblPBCaption(const std::string& caption) override { log.push_back("caption:" + caption); }
  void setTimer2Enabled(bool enabled) override {
    Timer2 = enabled;
    log.push_back(enabled ? "Timer2:on" : "Timer2:off");
  }
  void setPicDragVisible(bool visible) override {
    picDragVisible = visible;
    log.push_back(visible ? "picDrag:shown" : "picDrag:hidden");
  }
  void enableControlsAfterRun() override { log.push_back("controlsEnabled"); }
};
