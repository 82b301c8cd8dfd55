/*
 * Stands in for the platform's system dialogs in tests: constructing one installs it through
 * platform::setSystemDialogs and destroying it removes it. Each call copies the record it gets
 * into a per-dialog list, then answers. File and folder dialogs take the front of their choice
 * queue and let the platform's completion code fill the record, or cancel when the queue is empty;
 * the others use an optional answer function.
 */
#include "FakeSystemDialogs.h"

namespace {

// Records `record`, then answers with `answer` or, without one, cancels.
template <typename Record>
bool recordAndAnswer(std::vector<Record>& seen, const std::function<bool(Record&)>& answer,
                     Record& record) {
  // Pushed before the answer runs, so the list keeps the record as handed in, not the answer's
  // edits.
  seen.push_back(record);
  return answer ? answer(record) : false;
}

}  // namespace

FakeSystemDialogs::FakeSystemDialogs() { platform::setSystemDialogs(this); }

FakeSystemDialogs::~FakeSystemDialogs() { platform::setSystemDialogs(nullptr); }

bool FakeSystemDialogs::getOpenFileName(platform::FileDialogRecord& record) {
  opened.push_back(record);
  if (choices.empty()) return false;
  const std::string chosen = choices.front();
  choices.pop_front();
  // The choice is used up even when completeFileDialog refuses it and the call returns false.
  return platform::completeFileDialog(record, chosen);
}

bool FakeSystemDialogs::getSaveFileName(platform::FileDialogRecord& record) {
  saved.push_back(record);
  if (saveChoices.empty()) return false;
  const std::string chosen = saveChoices.front();
  saveChoices.pop_front();
  return platform::completeFileDialog(record, chosen);
}

bool FakeSystemDialogs::browseForFolder(platform::BrowseFolderRecord& record) {
  browsed.push_back(record);
  if (folderChoices.empty()) return false;
  const std::string chosen = folderChoices.front();
  folderChoices.pop_front();
  return platform::completeBrowseForFolder(record, chosen);
}

bool FakeSystemDialogs::printDlg(platform::PrintDialogRecord& record) {
  return recordAndAnswer(printed, printAnswer, record);
}

bool FakeSystemDialogs::chooseColor(platform::ChooseColorRecord& record) {
  return recordAndAnswer(colored, colorAnswer, record);
}

bool FakeSystemDialogs::chooseFont(platform::ChooseFontRecord& record) {
  return recordAndAnswer(fonted, fontAnswer, record);
}

bool FakeSystemDialogs::printerProperties(platform::PrinterPropertiesRecord& record) {
  return recordAndAnswer(propertied, propertiesAnswer, record);
}

std::optional<std::string> FakeSystemDialogs::defaultPrinterName() { return defaultPrinter; }
