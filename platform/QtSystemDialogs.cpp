/*
 * Turns each dialog record into one of Qt's own, non-native dialogs, runs it with exec, and writes
 * the result back into the record on acceptance; the custom colours are the one exception. Both
 * file dialogs share runFileDialog. It reads the NUL-separated filter list through qtNameFilters,
 * then the start folder, the initial name and the flags, and hands the cleaned chosen path to
 * completeFileDialog. Colours cross between the record and Qt through colorFromRgb and
 * rgbFromColor. Fonts cross through fontFromLogFont and the point arithmetic in chooseFont. Each
 * dialog that a method here builds goes through makeModal before exec.
 */
#include "platform/QtSystemDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>

#include "platform/MulDiv.h"
#include "platform/Screen.h"

namespace platform {
namespace {

// Reads the NUL-ended piece that starts at `pos` and moves `pos` past its NUL.
std::string nextPiece(const std::string& list, size_t& pos) {
  // Past the end gives an empty piece without moving pos, so a description with nothing after it
  // gets empty patterns.
  if (pos >= list.size()) return "";
  size_t end = list.find('\0', pos);
  // A last piece without its closing NUL runs to the end of the string, and pos lands one past the
  // size, which the callers' pos < size checks read as the end.
  if (end == std::string::npos) end = list.size();
  std::string piece = list.substr(pos, end - pos);
  pos = end + 1;
  return piece;
}

// Turns one semicolon-separated pattern piece into Qt's blank-separated form: " *.txt; *.log;;*.*"
// becomes "*.txt *.log *".
QString qtPatterns(const std::string& patternPiece) {
  QStringList patterns;
  for (const QString& one : QString::fromUtf8(patternPiece).split(u';', Qt::SkipEmptyParts)) {
    const QString pattern = one.trimmed();
    // Blank-only entries get past SkipEmptyParts but are empty once trimmed.
    if (pattern.isEmpty()) continue;
    patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
  }
  return patterns.join(u' ');
}

// The file dialog with the folder check that the flags ask for before it accepts a name.
class CheckedFileDialog : public QFileDialog {
 public:
  CheckedFileDialog(QWidget* owner, bool pathMustExist)
      : QFileDialog(owner), pathMustExist_(pathMustExist) {}

  void accept() override {
    if (pathMustExist_) {
      const QString chosen = selectedFiles().value(0);
      const QFileInfo folder(QFileInfo(chosen).absolutePath());
      // An empty selection goes on to the base accept unchecked; only a named file whose folder is
      // missing is refused.
      if (!chosen.isEmpty() && !folder.isDir()) {
        QMessageBox::warning(this, windowTitle(),
                             tr("%1\nPath does not exist.\nCheck the path and try again.")
                                 .arg(QDir::toNativeSeparators(chosen)));
        // Returning without the base accept keeps the dialog open for another try.
        return;
      }
    }
    QFileDialog::accept();
  }

 private:
  bool pathMustExist_;
};

// A dialog is modal to its owner's window, or to the whole program when it has none.
void makeModal(QDialog& dialog, QWidget* owner) {
  dialog.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
}

bool runFileDialog(FileDialogRecord& record, QFileDialog::AcceptMode mode) {
  CheckedFileDialog dialog(record.owner, (record.flags & kOfnPathMustExist) != 0);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Show the descriptions alone, as the filter list means them to be read.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  // Overwrite confirmation is off unless the flags ask for it; the option only matters in save
  // mode.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !(record.flags & kOfnOverwritePrompt));
  dialog.setAcceptMode(mode);
  // ExistingFile refuses names of files that are not there, while AnyFile lets a typed new name
  // through, with only its folder checked by CheckedFileDialog.
  dialog.setFileMode((record.flags & kOfnFileMustExist) ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
  makeModal(dialog, record.owner);
  if (record.title) dialog.setWindowTitle(QString::fromUtf8(*record.title));
  // An empty default extension is skipped, so Qt adds no suffix to names typed without one.
  if (record.defExt && !record.defExt->empty())
    dialog.setDefaultSuffix(QString::fromUtf8(*record.defExt));

  if (record.filter) {
    const QStringList filters = qtNameFilters(*record.filter);
    if (!filters.isEmpty()) {
      dialog.setNameFilters(filters);
      // filterIndex counts from 1, and 0 or a value past the list selects the first filter: with
      // three filters, index 2 picks filters[1] and index 7 picks filters[0].
      const uint32_t index = record.filterIndex;
      dialog.selectNameFilter(index >= 1 && index <= uint32_t(filters.size()) ? filters[index - 1]
                                                                              : filters[0]);
    }
  }

  // The current folder is used when initialDir is absent, empty or not an existing folder.
  QString startFolder = QDir::currentPath();
  if (record.initialDir && !record.initialDir->empty()) {
    const QString wanted = QString::fromUtf8(*record.initialDir);
    if (QFileInfo(wanted).isDir()) startFolder = wanted;
  }
  dialog.setDirectory(startFolder);

  // The initial name: the buffer's text up to its first NUL. Callers pad it with blanks; a name
  // never ends in them, so they are left out.
  std::string initial = record.file.substr(0, record.file.find('\0'));
  while (!initial.empty() && initial.back() == ' ') initial.pop_back();
  // Nothing is preselected when the buffer starts with a NUL or holds only blanks.
  if (!initial.empty()) dialog.selectFile(QString::fromUtf8(initial));

  // A cancel, or an accepted dialog with no name, leaves the record untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  const QString chosen = dialog.selectedFiles().value(0);
  if (chosen.isEmpty()) return false;
  // cleanPath drops "." parts, resolves ".." where it can and merges doubled separators before
  // completeFileDialog stores the path; its result is the return value.
  return completeFileDialog(record, QDir::cleanPath(chosen).toStdString());
}

// The font dialog offers underline and strike-out in a group of check boxes; hides that group.
void hideEffects(QFontDialog& dialog) {
  // Every check box is hidden, and a box inside a group box hides the whole group instead.
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
    if (auto* group = qobject_cast<QGroupBox*>(box->parentWidget()))
      group->hide();
    else
      box->hide();
  }
}

// The font a font record starts on, over the application's font.
QFont fontFromLogFont(const LogFont& logFont, int dpi) {
  // Zero or empty fields keep the application font's values, but italic and underline are always
  // set from the record. A height of -16 at 96 dpi gives 16 * 72 / 96 = 12 points.
  QFont font = QApplication::font();
  const std::string face = logFont.faceName.substr(0, logFont.faceName.find('\0'));
  if (!face.empty()) font.setFamily(QString::fromUtf8(face));
  // A negative height is the characters' height, a positive one the cell's; both are taken as
  // the size in pixels.
  if (logFont.height != 0) font.setPointSizeF(std::abs(double(logFont.height)) * 72.0 / dpi);
  // A zero weight keeps the application font's; any other is clamped to 1 to 1000 before it
  // becomes a QFont::Weight.
  if (logFont.weight != 0) font.setWeight(QFont::Weight(std::clamp(logFont.weight, 1, 1000)));
  font.setItalic(logFont.italic != 0);
  font.setUnderline(logFont.underline != 0);
  return font;
}

}  // namespace

QColor colorFromRgb(uint32_t rgb) {
  // 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
  return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

uint32_t rgbFromColor(const QColor& color) {
  // toRgb converts a colour held in another spec first, so the channels read are RGB ones; alpha
  // is dropped.
  const QColor rgb = color.toRgb();
  return uint32_t(rgb.red()) | (uint32_t(rgb.green()) << 8) | (uint32_t(rgb.blue()) << 16);
}

// "Text\0*.txt\0All\0*.*\0\0" gives "Text (*.txt)" and "All (*)"; the empty description after the
// last pair stops the loop.
QStringList qtNameFilters(const std::string& filterList) {
  QStringList filters;
  size_t pos = 0;
  while (pos < filterList.size()) {
    const std::string description = nextPiece(filterList, pos);
    if (description.empty()) break;
    const QString patterns = qtPatterns(nextPiece(filterList, pos));
    // A pair whose pattern piece holds no pattern is skipped, and reading goes on with the next
    // description.
    if (patterns.isEmpty()) continue;
    filters << QString::fromUtf8(description) + QStringLiteral(" (") + patterns + u')';
  }
  return filters;
}

bool QtSystemDialogs::getOpenFileName(FileDialogRecord& record) {
  return runFileDialog(record, QFileDialog::AcceptOpen);
}

bool QtSystemDialogs::getSaveFileName(FileDialogRecord& record) {
  return runFileDialog(record, QFileDialog::AcceptSave);
}

bool QtSystemDialogs::printDlg(PrintDialogRecord& record) {
  if (QPrinterInfo::availablePrinterNames().isEmpty()) return false;
  QPrinter printer;  // on the default printer
  QPrintDialog dialog(&printer, record.owner);
  makeModal(dialog, record.owner);
  // Each kPd flag hides a part of the dialog, so an option is on only while its flag is clear.
  dialog.setOption(QAbstractPrintDialog::PrintToFile, !(record.flags & kPdHidePrintToFile));
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, !(record.flags & kPdNoPageNums));
  dialog.setOption(QAbstractPrintDialog::PrintSelection, !(record.flags & kPdNoSelection));
  // Only whether the user confirmed comes back; the record is not written.
  return dialog.exec() == QDialog::Accepted;
}

bool QtSystemDialogs::browseForFolder(BrowseFolderRecord& record) {
  QFileDialog dialog(record.owner);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  makeModal(dialog, record.owner);
  if (record.title && !record.title->empty())
    dialog.setWindowTitle(QString::fromUtf8(*record.title));

  // The desktop is the first choice and a given root replaces it. Whichever of these is not an
  // existing folder gives way to the home folder; an empty root does too.
  QString start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  if (record.root) start = QString::fromUtf8(*record.root);
  if (!QFileInfo(start).isDir()) start = QDir::homePath();
  dialog.setDirectory(start);

  if (dialog.exec() != QDialog::Accepted) return false;
  const QString chosen = dialog.selectedFiles().value(0);
  if (chosen.isEmpty()) return false;
  return completeBrowseForFolder(record, QDir::cleanPath(chosen).toStdString());
}

bool QtSystemDialogs::chooseColor(ChooseColorRecord& record) {
  QColorDialog dialog(record.owner);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  makeModal(dialog, record.owner);
  // Without kCcRgbInit the dialog starts on black, whatever rgbResult holds.
  dialog.setCurrentColor((record.flags & kCcRgbInit) ? colorFromRgb(record.rgbResult)
                                                     : QColor(Qt::black));

  // Qt keeps one set of custom colours for every dialog (and saves it for other Qt programs):
  // lend it the record's and put Qt's back afterwards.
  const int count = std::min(QColorDialog::customCount(), int(record.custColors.size()));
  // Only the first count slots are swapped, and record entries past Qt's count are left as they
  // are.
  std::vector<QColor> saved;
  for (int i = 0; i < count; ++i) {
    saved.push_back(QColorDialog::customColor(i));
    QColorDialog::setCustomColor(i, colorFromRgb(record.custColors[size_t(i)]));
  }
  const bool confirmed = dialog.exec() == QDialog::Accepted;
  for (int i = 0; i < count; ++i) {
    // The custom colours are copied back whether or not the user confirmed, so edits to them
    // outlast a cancel; Qt's own set is restored in the same pass.
    record.custColors[size_t(i)] = rgbFromColor(QColorDialog::customColor(i));
    QColorDialog::setCustomColor(i, saved[size_t(i)]);
  }

  if (!confirmed) return false;
  // rgbResult changes only on acceptance.
  record.rgbResult = rgbFromColor(dialog.selectedColor());
  return true;
}

bool QtSystemDialogs::chooseFont(ChooseFontRecord& record) {
  // One resolution serves both directions, so a height that the user leaves alone comes back close
  // to what it was.
  const int dpi = screenLogPixelsY();
  const bool effects = (record.flags & kCfEffects) != 0;
  // Without kCfInitToLogFontStruct the record's logFont is not read, and the dialog starts on the
  // application font.
  const QFont start = (record.flags & kCfInitToLogFontStruct) ? fontFromLogFont(record.logFont, dpi)
                                                              : QApplication::font();
  QFontDialog dialog(start, record.owner);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  makeModal(dialog, record.owner);
  if (!effects) hideEffects(dialog);
  if (dialog.exec() != QDialog::Accepted) return false;

  const QFont chosen = dialog.selectedFont();
  double points = chosen.pointSizeF();
  // A font sized in pixels has no point size; its pixels are converted at the same resolution, so
  // 16 pixels at 96 dpi give 12 points.
  if (points <= 0 && chosen.pixelSize() > 0) points = chosen.pixelSize() * 72.0 / dpi;
  // pointSize is in tenths of a point (12.5 points store 125). The height is taken from those
  // tenths at dpi per 720 tenths, made negative to give a character height.
  record.pointSize = int32_t(std::lround(points * 10));
  record.logFont.height = -mulDiv(record.pointSize, dpi, 720);
  record.logFont.weight = int32_t(chosen.weight());
  record.logFont.italic = chosen.italic() ? 1 : 0;
  // Without effects the record's underline keeps the value it came with.
  if (effects) record.logFont.underline = chosen.underline() ? 1 : 0;
  record.logFont.faceName = faceNameField(chosen.family().toStdString());
  // As the system counts them: heavier than medium (500) is bold.
  record.fontType = (record.logFont.weight > 500 ? kBoldFontType : kRegularFontType) |
                    (chosen.italic() ? kItalicFontType : 0) | kScreenFontType;
  return true;
}

bool QtSystemDialogs::printerProperties(PrinterPropertiesRecord& record) {
  // printerInfo gives a null entry for a name that no printer has, so an unknown name never
  // reaches the sheet.
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(record.printerName));
  if (info.isNull()) return false;
  QPrinter printer(info);
  QPageSetupDialog dialog(&printer, record.owner);
  makeModal(dialog, record.owner);
  dialog.exec();  // closing it either way is a success
  // Nothing from the sheet is written into the record.
  return true;
}

std::optional<std::string> QtSystemDialogs::defaultPrinterName() {
  const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
  if (printer.isNull()) return std::nullopt;
  return printer.printerName().toStdString();
}

}  // namespace platform
