// The reads every fake main window of the engine tests answers alike: the four choice lists,
// the output folder and an in-memory queue (lstFile with LV's rows beside it).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ConversionWindow.h"

// Base is ConversionWindow or an interface derived from it; the writes stay to the fake.
template <class Base>
class InMemoryWindow : public Base {
 public:
  using Choice = ConversionWindow::Choice;

  std::map<Choice, int> positions{
      {Choice::cmbOF, 0}, {Choice::cmbBR, 7}, {Choice::cmbR, 1}, {Choice::cmbChannel, 1}};
  std::map<Choice, std::string> texts{{Choice::cmbOF, "MP3"},
                                      {Choice::cmbBR, "128"},
                                      {Choice::cmbR, "44100"},
                                      {Choice::cmbChannel, "Stereo"}};
  std::string txtPath;
  std::vector<std::string> lstFile;
  std::vector<std::string> LVRows;  // row 1 is LVRows[0]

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
};
