// The main window as the conversion engine sees it: the choice lists, the output folder, the queue,
// the progress display, the busy bar, the drop area and the controls a run gives back.
#pragma once

#include "engine/BatchRunWindow.h"

class frmMain;

class frmMainConversionWindow : public BatchRunWindow {
 public:
  explicit frmMainConversionWindow(frmMain& window) : window_(window) {}

  int choicePosition(Choice list) const override;
  std::string choiceText(Choice list) const override;
  std::string txtPathText() const override;
  int lstFileCount() const override;
  std::string lstFileEntry(int index) const override;
  void lstFileRemoveFirst() override;
  void LVRemoveFirstRow() override;
  void setImgPBWidth(float twips) override;
  void setLblPBCaption(const std::string& caption) override;
  void setTimer2Enabled(bool enabled) override;
  void setPicDragVisible(bool visible) override;
  void enableControlsAfterRun() override;

 protected:
  frmMain& window_;
};
