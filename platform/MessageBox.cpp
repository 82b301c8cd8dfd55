/*
 * Routes message boxes to the installed implementation, falling back to one that prints to stderr.
 */
#include "platform/MessageBox.h"

#include <cstdio>

namespace platform {
namespace {

class StderrMessageBoxes : public MessageBoxes {
 public:
  int show(const std::string& text, const std::string& title, int) override {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    // The style is ignored, so every fallback box acts as OK-only.
    return kIdOk;
  }
};

MessageBoxes* installed = nullptr;

}  // namespace

MessageBoxes& messageBoxes() {
  if (installed) return *installed;
  static StderrMessageBoxes plain;
  return plain;
}

void setMessageBoxes(MessageBoxes* boxes) { installed = boxes; }

}  // namespace platform
