// The system's common dialogs, behind an interface: the program shows Qt's dialogs, tests fake
// them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace platform {

// Flags of the open and save dialogs, one bit each; callers combine them.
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

// Flags of the print dialog.
constexpr uint32_t kPdNoSelection = 0x00000004;
constexpr uint32_t kPdNoPageNums = 0x00000008;
constexpr uint32_t kPdHidePrintToFile = 0x00100000;

// What the print dialog is given. Nothing it chooses is handed back.
struct PrintDialogRecord {
  QWidget* owner = nullptr;
  // kPd* flags.
  uint32_t flags = 0;
};

// Flags of the browse-for-folder dialog.
constexpr uint32_t kBifReturnOnlyFsDirs = 0x0001;
constexpr uint32_t kBifDontGoBelowDomain = 0x0002;

// What the browse-for-folder dialog is given and what it hands back.
struct BrowseFolderRecord {
  QWidget* owner = nullptr;
  // The folder the browse is rooted at; nullopt: the desktop.
  std::optional<std::string> root;
  // The text that tells the user what to pick; "" or nullopt: none.
  std::optional<std::string> title;
  // kBif* flags.
  uint32_t flags = 0;
  // The path buffer: on success the chosen folder's path and a NUL are written over its start (a
  // root folder ends in "/", any other folder does not). maxPath counts bytes, the NUL included.
  std::string path;
  uint32_t maxPath = 0;
};

// Flags of the colour dialog.
constexpr uint32_t kCcRgbInit = 0x0001;
constexpr uint32_t kCcFullOpen = 0x0002;

// What the colour dialog is given and what it hands back. Colours are RGB values with red in the
// low byte, green in the second and blue in the third.
struct ChooseColorRecord {
  QWidget* owner = nullptr;
  // With kCcRgbInit the colour the dialog starts on; on success the chosen colour.
  uint32_t rgbResult = 0;
  // The custom colours the dialog offers; it writes back the ones the user defines.
  std::array<uint32_t, 16> custColors{};
  // kCc* flags.
  uint32_t flags = 0;
};

// The font description the font dialog starts from and writes back.
struct LogFont {
  // Character height in pixels as a negative number, cell height as a positive one; 0: the
  // default size.
  int32_t height = 0;
  // 100 (thin) to 900 (black); 400 normal, 700 bold; 0: don't care.
  int32_t weight = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  // The face name: 32 bytes (UTF-8), the name ending at the first NUL.
  std::string faceName = std::string(32, '\0');
};

// Flags of the font dialog and of the font type it returns.
constexpr uint32_t kCfScreenFonts = 0x00000001;
constexpr uint32_t kCfPrinterFonts = 0x00000002;
constexpr uint32_t kCfInitToLogFontStruct = 0x00000040;
constexpr uint32_t kCfEffects = 0x00000100;
constexpr uint32_t kCfForceFontExist = 0x00010000;
constexpr uint32_t kBoldFontType = 0x0100;
constexpr uint32_t kItalicFontType = 0x0200;
constexpr uint32_t kRegularFontType = 0x0400;
constexpr uint32_t kScreenFontType = 0x2000;

// What the font dialog is given and what it hands back.
struct ChooseFontRecord {
  QWidget* owner = nullptr;
  // The printer whose fonts are offered with kCfPrinterFonts; nullopt: none.
  std::optional<std::string> printer;
  // With kCfInitToLogFontStruct the font the dialog starts on; on success the chosen font.
  LogFont logFont;
  // kCf* flags.
  uint32_t flags = 0;
  // The text colour offered with kCfEffects (RGB, red in the low byte); on success the chosen one.
  uint32_t rgbColors = 0;
  // Written on success: the size in tenths of a point, and kBoldFontType, kItalicFontType,
  // kRegularFontType and kScreenFontType as they apply.
  int32_t pointSize = 0;
  uint32_t fontType = 0;
};

// The access the printer-properties sheet opens its printer with.
constexpr uint32_t kStandardRightsRequired = 0x000F0000;
constexpr uint32_t kPrinterAccessUse = 0x00000008;

// What the printer-properties sheet is given.
struct PrinterPropertiesRecord {
  QWidget* owner = nullptr;
  std::string printerName;
  uint32_t desiredAccess = 0;
};

// Every dialog but the open dialog has a body that cancels, so a stand-in needs to answer only the
// dialogs it is used for.
class SystemDialogs {
 public:
  virtual ~SystemDialogs() = default;
  // Shows the open-file dialog for one file. Returns true when the user confirmed a file that fits
  // the record's buffers (they then hold it, see completeFileDialog); false on cancel or failure,
  // with the buffers unchanged.
  virtual bool getOpenFileName(FileDialogRecord& record) = 0;
  // Shows the save-file dialog; returns as getOpenFileName does.
  virtual bool getSaveFileName(FileDialogRecord& record);
  // Shows the print dialog. Returns true when the user confirmed it; false on cancel or failure
  // (no printer to print on included).
  virtual bool printDlg(PrintDialogRecord& record);
  // Shows the browse-for-folder dialog. Returns true when the user confirmed a folder whose path
  // fits the path buffer (it then holds the path); false on cancel or failure, the buffer
  // unchanged.
  virtual bool browseForFolder(BrowseFolderRecord& record);
  // Shows the colour dialog. Returns true when the user confirmed a colour (rgbResult then holds
  // it); false on cancel or failure, rgbResult unchanged.
  virtual bool chooseColor(ChooseColorRecord& record);
  // Shows the font dialog. Returns true when the user confirmed a font (logFont, pointSize and
  // fontType then describe it); false on cancel or failure, the record unchanged.
  virtual bool chooseFont(ChooseFontRecord& record);
  // Opens the named printer and shows its property sheet. Returns true when the sheet was shown
  // and closed without failing; false, showing nothing, when the printer cannot be opened.
  virtual bool printerProperties(PrinterPropertiesRecord& record);
  // The name of the system's default printer; nullopt when there is none.
  virtual std::optional<std::string> defaultPrinterName();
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

// The 32-byte face-name field for a UTF-8 font name: as many whole characters of the name as fit
// in 31 bytes, then NULs. A NUL inside the name ends it there.
std::string faceNameField(const std::string& name);

// What a confirmed browse-for-folder dialog does with the chosen folder: writes its path and a NUL
// over the start of the path buffer. Returns false, changing nothing, when they do not fit.
bool completeBrowseForFolder(BrowseFolderRecord& record, const std::string& chosenFolder);

}  // namespace platform
