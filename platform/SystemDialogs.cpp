#include "platform/SystemDialogs.h"

#include <unistd.h>

#include <cstdio>

namespace platform {
namespace {

class CancellingSystemDialogs : public SystemDialogs {
 public:
  bool getOpenFileName(FileDialogRecord&) override {
    std::fprintf(stderr, "Quorlin: no system dialogs installed; the open dialog is cancelled\n");
    return false;
  }
};

SystemDialogs* installed = nullptr;

// Writes the text and a NUL over the start of the buffer, as a system dialog fills a caller's
// buffer; the rest of the buffer stays as it was.
void writeOverStart(std::string& buffer, const std::string& text) {
  if (buffer.size() < text.size() + 1) buffer.resize(text.size() + 1, '\0');
  buffer.replace(0, text.size(), text);
  buffer[text.size()] = '\0';
}

}  // namespace

SystemDialogs& systemDialogs() {
  if (installed) return *installed;
  static CancellingSystemDialogs plain;
  return plain;
}

void setSystemDialogs(SystemDialogs* dialogs) { installed = dialogs; }

bool completeFileDialog(FileDialogRecord& record, const std::string& chosenPath) {
  const auto slash = chosenPath.rfind('/');
  const std::string name = slash == std::string::npos ? chosenPath : chosenPath.substr(slash + 1);
  if (chosenPath.size() + 1 > record.maxFile) return false;
  if (record.maxFileTitle != 0 && name.size() + 1 > record.maxFileTitle) return false;

  writeOverStart(record.file, chosenPath);
  if (record.maxFileTitle != 0) writeOverStart(record.fileTitle, name);

  if (!(record.flags & kOfnNoChangeDir) && slash != std::string::npos) {
    const std::string folder = slash == 0 ? std::string("/") : chosenPath.substr(0, slash);
    if (chdir(folder.c_str()) != 0) {
      // The choice stands even when its folder cannot become the current directory.
    }
  }
  return true;
}

}  // namespace platform
