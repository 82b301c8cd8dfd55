// System dialogs for tests: records every record handed over and answers from a list, and
// installs itself.
#pragma once

#include <deque>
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

  std::vector<platform::FileDialogRecord> opened;
  std::deque<std::string> choices;
};
