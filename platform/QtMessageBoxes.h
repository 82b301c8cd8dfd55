// Message boxes of the program: modal QMessageBox windows.
#pragma once

#include "platform/MessageBox.h"

namespace platform {

class QtMessageBoxes : public MessageBoxes {
 public:
  int show(const std::string& text, const std::string& title, int style) override;
};

}  // namespace platform
