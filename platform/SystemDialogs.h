// The system's common dialogs, behind an interface: the program shows Qt's dialogs, tests fake
// them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace platform {

// Flags of the open and save dialogs, with the values the design gives them.
constexpr uint32_t kOfnReadOnly = 0x00000001;
constexpr uint32_t kOfnOverwritePrompt = 0x00000002;
constexpr uint32_t kOfnHideReadOnly = 0x00000004;
constexpr uint32_t kOfnNoChangeDir = 0x00000008;
constexpr uint32_t kOfnAllowMultiSelect = 0x00000200;
constexpr uint32_t kOfnPathMustExist = 0x00000800;
constexpr uint32_t kOfnFileMustExist = 0x00001000;
constexpr uint32_t kOfnLongNames = 0x00200000;

// What an open or save dialog is given and what it hands back. Texts are UTF-8 (this system's
// code page); buffer sizes count bytes, the terminating NUL included.
struct FileDialogRecord {
  // The window the dialog is modal to; nullptr: modal to the whole program.
  QWidget* owner = nullptr;
  // The filter list: description and pattern pieces, each followed by a NUL, then one more NUL
  // that ends the list. Patterns are separated by ";" within a piece. nullopt: no list.
  std::optional<std::string> filter;
  // 1-based position of the filter the dialog opens on; 0 (or out of range) opens on the first.
  uint32_t filterIndex = 0;
  // The file buffer. Its text up to the first NUL is the initial file name; on success the
  // dialog writes the chosen full path and a NUL over its start and leaves the rest.
  std::string file;
  uint32_t maxFile = 0;
  // The file-title buffer, written like `file` with the chosen file's name on success;
  // maxFileTitle 0: no title buffer.
  std::string fileTitle;
  uint32_t maxFileTitle = 0;
  // The folder the dialog starts in; nullopt: the process's current directory.
  std::optional<std::string> initialDir;
  // The dialog's title; nullopt: the toolkit's own title.
  std::optional<std::string> title;
  // Extension added to a typed name that has none; nullopt or "": none.
  std::optional<std::string> defExt;
  // kOfn* flags.
  uint32_t flags = 0;
};

class SystemDialogs {
 public:
  virtual ~SystemDialogs() = default;
  // Shows the open-file dialog for one file. Returns true when the user confirmed a file that fits
  // the record's buffers (they then hold it, see completeFileDialog); false on cancel or failure,
  // with the buffers unchanged.
  virtual bool getOpenFileName(FileDialogRecord& record) = 0;
};

// The dialogs in use: ones that report on stderr and cancel, until the program installs Qt's.
SystemDialogs& systemDialogs();

// Installs dialogs (not owned); nullptr goes back to the cancelling ones.
void setSystemDialogs(SystemDialogs* dialogs);

// What a confirmed open or save dialog does with the chosen full path: writes it and its name
// (the text after the last "/") into the record's buffers and, unless kOfnNoChangeDir is set,
// moves the process's current directory to the path's folder. Returns false, changing nothing,
// when the path or the name with its NUL does not fit its buffer.
bool completeFileDialog(FileDialogRecord& record, const std::string& chosenPath);

}  // namespace platform
