/*
 * Keeps the installed shell in a plain pointer and falls back to a static shell whose open always
 * fails.
 */
#include "platform/Shell.h"

namespace platform {
namespace {

class NoShell : public Shell {
 public:
  bool open(const std::string&) override { return false; }
};

Shell* installed = nullptr;

}  // namespace

Shell& shell() {
  if (installed) return *installed;
  static NoShell none;
  return none;
}

void setShell(Shell* s) { installed = s; }

}  // namespace platform
