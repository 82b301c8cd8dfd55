// System dialogs for tests: records every record handed over and answers from a list, and
// installs itself.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/SystemDialogs.h"

class FakeSystemDialogs : public platform::SystemDialogs {
 public:
  FakeSystemDialogs();            // installs itself
  ~FakeSystemDialogs() override;  // puts the default dialogs back

  // Records the record as handed over, then confirms the next path of `choices` the way the
  // system does (platform::completeFileDialog); with no choice left, cancels.
  bool getOpenFileName(platform::FileDialogRecord& record) override;
  // The same for the save dialog, with `saveChoices`.
  bool getSaveFileName(platform::FileDialogRecord& record) override;
  // Records the record, then confirms the next folder of `folderChoices` the way the system does
  // (platform::completeBrowseForFolder); with no choice left, cancels.
  bool browseForFolder(platform::BrowseFolderRecord& record) override;
  // Each records the record as handed over, then lets its answer fill the record and decide;
  // without an answer, cancels.
  bool printDlg(platform::PrintDialogRecord& record) override;
  bool chooseColor(platform::ChooseColorRecord& record) override;
  bool chooseFont(platform::ChooseFontRecord& record) override;
  bool printerProperties(platform::PrinterPropertiesRecord& record) override;
  // `defaultPrinter`.
  std::optional<std::string> defaultPrinterName() override;

  std::vector<platform::FileDialogRecord> opened;
  std::deque<std::string> choices;
  std::vector<platform::FileDialogRecord> saved;
  std::deque<std::string> saveChoices;
  std::vector<platform::BrowseFolderRecord> browsed;
  std::deque<std::string> folderChoices;

  std::vector<platform::PrintDialogRecord> printed;
  std::function<bool(platform::PrintDialogRecord&)> printAnswer;
  std::vector<platform::ChooseColorRecord> colored;
  std::function<bool(platform::ChooseColorRecord&)> colorAnswer;
  std::vector<platform::ChooseFontRecord> fonted;
  std::function<bool(platform::ChooseFontRecord&)> fontAnswer;
  std::vector<platform::PrinterPropertiesRecord> propertied;
  std::function<bool(platform::PrinterPropertiesRecord&)> propertiesAnswer;

  std::optional<std::string> defaultPrinter;
};
