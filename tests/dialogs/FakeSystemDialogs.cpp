#include "FakeSystemDialogs.h"

FakeSystemDialogs::FakeSystemDialogs() { platform::setSystemDialogs(this); }

FakeSystemDialogs::~FakeSystemDialogs() { platform::setSystemDialogs(nullptr); }

bool FakeSystemDialogs::getOpenFileName(platform::FileDialogRecord& record) {
  opened.push_back(record);
  if (choices.empty()) return false;
  const std::string chosen = choices.front();
  choices.pop_front();
  return platform::completeFileDialog(record, chosen);
}
