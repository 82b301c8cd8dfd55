// Message boxes for tests: records every box instead of showing it, and installs itself.
#pragma once

#include <string>
#include <vector>

#include "platform/MessageBox.h"

struct RecordedBox {
  std::string text;
  std::string title;
  int style;
};

class RecordingMessageBoxes : public platform::MessageBoxes {
 public:
  RecordingMessageBoxes();            // installs itself
  ~RecordingMessageBoxes() override;  // puts the default boxes back

  int show(const std::string& text, const std::string& title, int style) override;

  std::vector<RecordedBox> boxes;
  int answer = platform::kIdOk;
};
