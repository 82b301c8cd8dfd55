// The main window as the conversion engine sees it: the choice lists, the output folder, the queue
// and the progress display of a frmMain.
#pragma once

#include "engine/ConversionWindow.h"

class frmMain;

class frmMainConversionWindow : public ConversionWindow {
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

 protected:
  frmMain& window_;
};
