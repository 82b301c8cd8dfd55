// The desktop's shell: folders and addresses open through xdg-open, by way of Qt.
#pragma once

#include "platform/Shell.h"

namespace platform {

class DesktopShell : public Shell {
 public:
  bool open(const std::string& target) override;
};

}  // namespace platform
