// A main window for engine tests: plain fields for what the engine reads, records of what it
// writes.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ConversionWindow.h"

class FakeConversionWindow : public ConversionWindow {
 public:
  std::map<Choice, int> positions{
      {Choice::cmbOF, 0}, {Choice::cmbBR, 7}, {Choice::cmbR, 1}, {Choice::cmbChannel, 1}};
  std::map<Choice, std::string> texts{{Choice::cmbOF, "MP3"},
                                      {Choice::cmbBR, "128"},
                                      {Choice::cmbR, "44100"},
                                      {Choice::cmbChannel, "Stereo"}};
  std::string txtPath = "/Out";
  std::vector<std::string> lstFile;
  std::vector<std::string> LVRows;    // row 1 is LVRows[0]
  std::vector<float> widths;          // every width given to imgPB, in order
  std::vector<std::string> captions;  // every caption given to lblPB, in order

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
  void setImgPBWidth(float twips) override { widths.push_back(twips); }
  void setLblPBCaption(const std::string& caption) override { captions.push_back(caption); }
};
