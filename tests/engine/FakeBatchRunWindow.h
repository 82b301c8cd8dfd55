// A main window for batch-run tests: an in-memory queue and choices, and one log of everything
// the run writes to it, in order.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/BatchRunWindow.h"

class FakeBatchRunWindow : public BatchRunWindow {
 public:
  std::map<Choice, int> positions{
      {Choice::cmbOF, 0}, {Choice::cmbBR, 7}, {Choice::cmbR, 1}, {Choice::cmbChannel, 1}};
  std::map<Choice, std::string> texts{{Choice::cmbOF, "MP3"},
                                      {Choice::cmbBR, "128"},
                                      {Choice::cmbR, "44100"},
                                      {Choice::cmbChannel, "Stereo"}};
  std::string txtPath;
  std::vector<std::string> lstFile;
  std::vector<std::string> LVRows;  // row 1 is LVRows[0]
  bool Timer2 = false;
  bool picDragVisible = false;
  // "caption:<text>", "width:<twips>", "Timer2:on|off", "picDrag:shown|hidden",
  // "controlsEnabled", and whatever the test adds (the shell and the sound write here too).
  std::vector<std::string> log;

  // Queues a path in both lists, as the window's queue does.
  void queue(const std::string& path) {
    lstFile.push_back(path);
    LVRows.push_back(path);
  }

  int choicePosition(Choice list) const override { return positions.at(list); }
  std::string choiceText(Choice list) const override { return texts.at(list); }
  std::string txtPathText() const override { return txtPath; }
  int lstFileCount() const override { return static_cast<int>(lstFile.size()); }
  std::string lstFileEntry(int index) const override {
    if (index < 0 || index >= lstFileCount()) return "";
    return lstFile[index];
  }
  void lstFileRemoveFirst() override {
    if (!lstFile.empty()) lstFile.erase(lstFile.begin());
  }
  void LVRemoveFirstRow() override {
    if (!LVRows.empty()) LVRows.erase(LVRows.begin());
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
