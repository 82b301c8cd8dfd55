// What the engine reads and writes of the main window while it converts the queue; frmMain
// implements it, tests fake it.
#pragma once

#include <string>

class ConversionWindow {
 public:
  // The four choice lists of the window.
  enum class Choice { cmbOF, cmbBR, cmbR, cmbChannel };

  virtual ~ConversionWindow() = default;

  // The list position of a choice list; -1 when nothing is chosen.
  virtual int choicePosition(Choice list) const = 0;
  // The text a choice list shows; "" when nothing is chosen.
  virtual std::string choiceText(Choice list) const = 0;

  // The output folder as the user typed or browsed it (txtPath), without any "/" added.
  virtual std::string txtPathText() const = 0;

  // The queue's hidden path list (lstFile): how many entries it holds.
  virtual int lstFileCount() const = 0;
  // Entry index of lstFile (0 is converted next); "" when there is no such entry.
  virtual std::string lstFileEntry(int index) const = 0;
  // Removes lstFile entry 0; does nothing when the list is empty.
  virtual void lstFileRemoveFirst() = 0;
  // Removes row 1 (the first row) of the list view LV; does nothing when it has no rows.
  virtual void LVRemoveFirstRow() = 0;

  // The progress bar imgPB: its width in twips (0 empty, 5415 full).
  virtual void setImgPBWidth(float twips) = 0;
  // The status text under the bar (lblPB).
  virtual void setLblPBCaption(const std::string& caption) = 0;
};
