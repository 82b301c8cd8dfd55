#include "dialogs/CCommonDialogs.h"

#include <QDir>
#include <stdexcept>

#include "dialogs/COMDLG.h"
#include "platform/MulDiv.h"
#include "platform/Screen.h"
#include "platform/SystemDialogs.h"

namespace {

// The longest FileName the open dialog's buffer takes; the buffer holds one more character, its
// NUL.
constexpr qsizetype kMaxPath = 260;

QString upToFirstNul(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(u'\0'));
  return nul < 0 ? text : text.left(nul);
}

std::string upToFirstNul(const std::string& text) { return text.substr(0, text.find('\0')); }

// The save dialog's buffers: 255 usable bytes for the path with its NUL, 256 for the name.
constexpr size_t kSaveFileBufferSize = 256;
constexpr size_t kSaveTitleBufferSize = 256;
// The folder dialog's path buffer: 260 bytes and a NUL.
constexpr size_t kFolderPathBufferSize = kMaxPath + 1;
constexpr int32_t kBoldWeight = 700;
constexpr int32_t kPointsPerInch = 72;

// The folder of a chosen path: the text before its last "/", "" when there is none.
QString folderOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  return slash < 0 ? QString() : path.left(slash);
}

}  // namespace

QString CCommonDialogs::Title() const { return upToFirstNul(title_); }
QString CCommonDialogs::Path() const { return upToFirstNul(path_); }
QString CCommonDialogs::FileTitle() const { return upToFirstNul(fileTitle_); }
QString CCommonDialogs::FileName() const { return upToFirstNul(fileName_); }

bool CCommonDialogs::ShowOpen() {
  const QString initialName = FileName();
  if (initialName.size() > kMaxPath)
    throw std::invalid_argument("Invalid procedure call or argument");

  platform::FileDialogRecord record;
  record.owner = owner_.data();

  // The filter list: every "|" a NUL, then a NUL after the last piece and one that ends the
  // list.
  QString filterList = filter_;
  filterList.replace(u'|', QChar(u'\0'));
  filterList += QChar(u'\0');
  filterList += QChar(u'\0');
  record.filter = filterList.toStdString();
  record.filterIndex = 0;

  // The file buffer: the initial name padded with blanks to 260 characters, then a NUL.
  record.file =
      (initialName + QString(kMaxPath - initialName.size(), u' ') + QChar(u'\0')).toStdString();
  record.maxFile = kMaxPath + 1;
  record.fileTitle = (QString(kMaxPath, u' ') + QChar(u'\0')).toStdString();
  record.maxFileTitle = kMaxPath + 1;

  // The start folder is the current directory; Path is not read.
  record.initialDir = QDir::currentPath().toStdString();
  if (!title_.isNull()) record.title = Title().toStdString();
  if (!defExt_.isNull()) record.defExt = defExt_.toStdString();
  // Only an existing file; the current directory follows the choice.
  record.flags = platform::kOfnLongNames | platform::kOfnFileMustExist | platform::kOfnHideReadOnly;

  if (!platform::systemDialogs().getOpenFileName(record)) return false;

  // Read the choice back.
  fileTitle_ = QString::fromStdString(record.fileTitle);
  fileName_ = QString::fromStdString(upToFirstNul(record.file));
  path_ = folderOf(fileName_);
  return true;
}

bool CCommonDialogs::ShowSave() {
  // The start folder, kept in Path: the program folder when Path is blank or lists nothing.
  setPath(StartFolder(Path()));

  // The record: empty buffers (no initial name), the filter list, the fixed title.
  platform::FileDialogRecord record;
  record.owner = owner_.data();
  record.filter = FilterList(filter_);
  record.filterIndex = 1;
  record.file = std::string(kSaveFileBufferSize, '\0');
  record.maxFile = kSaveFileBufferSize - 1;
  record.fileTitle = std::string(kSaveTitleBufferSize, '\0');
  record.maxFileTitle = kSaveTitleBufferSize;
  record.initialDir = Path().toStdString();
  record.title = "Save";
  record.defExt = std::string();
  // No warning for an existing file; the current directory follows the choice.
  record.flags = platform::kOfnLongNames | platform::kOfnHideReadOnly;

  if (!platform::systemDialogs().getSaveFileName(record)) return false;

  // Read the choice back; the getters stop at the buffers' NULs.
  fileTitle_ = QString::fromStdString(record.fileTitle);
  fileName_ = QString::fromStdString(record.file);
  path_ = folderOf(FileName());
  return true;
}

bool CCommonDialogs::ShowFolder() {
  platform::BrowseFolderRecord record;  // rooted at the desktop
  record.owner = owner_.data();
  record.title = Title().toStdString();
  record.flags = platform::kBifReturnOnlyFsDirs | platform::kBifDontGoBelowDomain;
  record.path = std::string(kFolderPathBufferSize, '\0');
  record.maxPath = kFolderPathBufferSize;

  if (!platform::systemDialogs().browseForFolder(record)) return false;

  path_ = QString::fromStdString(upToFirstNul(record.path));
  fileName_ = QString("");
  fileTitle_ = QString("");
  return true;
}

bool CCommonDialogs::ShowColor(bool FullOpen) {
  platform::ChooseColorRecord record;
  record.owner = owner_.data();
  record.rgbResult = uint32_t(color_);
  record.custColors.fill(0);  // a fresh table of black for every call
  record.flags = platform::kCcRgbInit | (FullOpen ? platform::kCcFullOpen : 0);

  if (!platform::systemDialogs().chooseColor(record)) return false;
  color_ = int32_t(record.rgbResult);
  return true;
}

bool CCommonDialogs::ShowFont() {
  platform::SystemDialogs& dialogs = platform::systemDialogs();

  // The screen's vertical resolution turns the size in points into a height in pixels.
  const int dpi = platform::screenLogPixelsY();

  // The font to start on.
  platform::ChooseFontRecord record;
  record.owner = owner_.data();
  record.logFont.height = -platform::mulDiv(fontSize_, dpi, kPointsPerInch);
  record.logFont.weight = fontBold_ ? kBoldWeight : 0;
  record.logFont.italic = fontItalic_ ? 1 : 0;
  record.logFont.underline = fontUnderline_ ? 1 : 0;
  record.logFont.faceName = platform::faceNameField(fontName_.toStdString());

  // Screen and printer fonts, no effects (so no colour and no underline to pick).
  record.printer = dialogs.defaultPrinterName();
  record.flags = platform::kCfScreenFonts | platform::kCfPrinterFonts |
                 platform::kCfInitToLogFontStruct | platform::kCfForceFontExist;
  record.rgbColors = uint32_t(color_);

  if (!dialogs.chooseFont(record)) return false;

  // Read the choice back; the size in tenths of a point loses its fraction.
  fontName_ = QString::fromUtf8(upToFirstNul(record.logFont.faceName));
  fontBold_ = (record.fontType & platform::kBoldFontType) != 0;
  fontItalic_ = (record.fontType & platform::kItalicFontType) != 0;
  fontSize_ = int16_t(record.pointSize / 10);
  return true;
}

bool CCommonDialogs::ShowPrinter() {
  platform::PrintDialogRecord record;
  record.owner = owner_.data();
  record.flags = platform::kPdHidePrintToFile | platform::kPdNoPageNums | platform::kPdNoSelection;
  return platform::systemDialogs().printDlg(record);
}

bool CCommonDialogs::ShowPrinterProperties() {
  platform::SystemDialogs& dialogs = platform::systemDialogs();
  const std::optional<std::string> printer = dialogs.defaultPrinterName();
  if (!printer) return false;

  platform::PrinterPropertiesRecord record;
  record.owner = owner_.data();
  record.printerName = *printer;
  record.desiredAccess = platform::kStandardRightsRequired | platform::kPrinterAccessUse;
  return dialogs.printerProperties(record);
}
