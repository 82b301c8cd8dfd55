/*
 * Supplies the dialogs in use: the installed ones, else a built-in set whose every dialog prints a
 * notice on stderr and cancels. It also gives the base bodies that cancel, and the helpers a
 * confirmed dialog uses to fill the caller's record. completeFileDialog and
 * completeBrowseForFolder check every size before writing, so a false return leaves the record as
 * it was; writeOverStart then puts the text and a NUL over the buffer's start. faceNameField
 * builds the fixed 32-byte face-name field, cut at a character boundary.
 */
#include "platform/SystemDialogs.h"

#include <unistd.h>

#include <cstdio>

namespace platform {
namespace {

// Names the dialog that was dropped and returns false, the answer every dialog gives on cancel.
bool reportCancelled(const char* dialog) {
  std::fprintf(stderr, "Quorlin: no system dialogs installed; the %s is cancelled\n", dialog);
  return false;
}

// Every dialog here cancels, the open dialog included; systemDialogs returns this set while
// nothing is installed.
class CancellingSystemDialogs : public SystemDialogs {
 public:
  bool getOpenFileName(FileDialogRecord&) override { return reportCancelled("open dialog"); }
  bool getSaveFileName(FileDialogRecord&) override { return reportCancelled("save dialog"); }
  bool printDlg(PrintDialogRecord&) override { return reportCancelled("print dialog"); }
  bool browseForFolder(BrowseFolderRecord&) override { return reportCancelled("folder dialog"); }
  bool chooseColor(ChooseColorRecord&) override { return reportCancelled("colour dialog"); }
  bool chooseFont(ChooseFontRecord&) override { return reportCancelled("font dialog"); }
  bool printerProperties(PrinterPropertiesRecord&) override {
    return reportCancelled("printer-properties sheet");
  }
};

SystemDialogs* installed = nullptr;

// Writes the text and a NUL over the start of the buffer, as a system dialog fills a caller's
// buffer; the rest of the buffer stays as it was.
void writeOverStart(std::string& buffer, const std::string& text) {
  // Grows the buffer with NULs only when it is too short for the text and its NUL; e.g. "hello
  // world" overwritten with "hi" becomes "hi", NUL, "lo world".
  if (buffer.size() < text.size() + 1) buffer.resize(text.size() + 1, '\0');
  buffer.replace(0, text.size(), text);
  buffer[text.size()] = '\0';
}

}  // namespace

// Base bodies that cancel, so a derived class overrides only the dialogs it uses; getOpenFileName
// is pure and has none.
bool SystemDialogs::getSaveFileName(FileDialogRecord&) { return false; }
bool SystemDialogs::printDlg(PrintDialogRecord&) { return false; }
bool SystemDialogs::browseForFolder(BrowseFolderRecord&) { return false; }
bool SystemDialogs::chooseColor(ChooseColorRecord&) { return false; }
bool SystemDialogs::chooseFont(ChooseFontRecord&) { return false; }
bool SystemDialogs::printerProperties(PrinterPropertiesRecord&) { return false; }
std::optional<std::string> SystemDialogs::defaultPrinterName() { return std::nullopt; }

// The cancelling set is made the first time nothing is installed, and lives for the rest of the
// program.
SystemDialogs& systemDialogs() {
  if (installed) return *installed;
  static CancellingSystemDialogs plain;
  return plain;
}

void setSystemDialogs(SystemDialogs* dialogs) { installed = dialogs; }

bool completeFileDialog(FileDialogRecord& record, const std::string& chosenPath) {
  // E.g. "/home/u/a.wav" has its last slash at index 7, so the name is "a.wav"; it needs maxFile
  // of at least 14 and, when there is a title buffer, maxFileTitle of at least 6.
  const auto slash = chosenPath.rfind('/');
  const std::string name = slash == std::string::npos ? chosenPath : chosenPath.substr(slash + 1);
  // Both sizes are checked before either buffer is written, so a refusal changes nothing.
  if (chosenPath.size() + 1 > record.maxFile) return false;
  if (record.maxFileTitle != 0 && name.size() + 1 > record.maxFileTitle) return false;

  writeOverStart(record.file, chosenPath);
  if (record.maxFileTitle != 0) writeOverStart(record.fileTitle, name);

  if (!(record.flags & kOfnNoChangeDir) && slash != std::string::npos) {
    // A file in the root folder, such as "/a.wav", has its slash at 0 and changes to "/"; a bare
    // name with no slash leaves the directory alone.
    const std::string folder = slash == 0 ? std::string("/") : chosenPath.substr(0, slash);
    if (chdir(folder.c_str()) != 0) {
      // The choice stands even when its folder cannot become the current directory.
    }
  }
  return true;
}

std::string faceNameField(const std::string& name) {
  constexpr size_t kFieldSize = 32;
  size_t length = name.size();
  // E.g. a 40-byte name is cut to 31 bytes; if byte 31 is a continuation byte (10xxxxxx), the
  // length steps back to that character's lead byte, so the partial character is dropped.
  if (length > kFieldSize - 1) {
    length = kFieldSize - 1;
    // Step back over the continuation bytes of a character that would be split.
    while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
  }
  // Starts as 32 NULs, so the copied name of at most 31 bytes is always followed by at least one
  // NUL.
  std::string field(kFieldSize, '\0');
  field.replace(0, length, name, 0, length);
  return field;
}

bool completeBrowseForFolder(BrowseFolderRecord& record, const std::string& chosenFolder) {
  // E.g. "/music" needs maxPath of at least 7.
  if (chosenFolder.size() + 1 > record.maxPath) return false;
  writeOverStart(record.path, chosenFolder);
  return true;
}

}  // namespace platform
