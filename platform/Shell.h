// Opening a folder, a web page or a mail link with the desktop's own program for it.
#pragma once

#include <string>

namespace platform {

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens the target (a folder path, an http address or a mailto: link) without waiting for
  // it. Returns false when the desktop has nothing to open it with.
  virtual bool open(const std::string& target) = 0;
};

// The shell in use: one that opens nothing until the program installs the desktop's.
Shell& shell();

// Installs a shell (not owned); nullptr goes back to the one that opens nothing.
void setShell(Shell* shell);

}  // namespace platform
