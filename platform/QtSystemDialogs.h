// The system dialogs of the program: Qt's own (non-native) dialogs, filled from the records.
#pragma once

#include <QColor>
#include <QStringList>
#include <string>

#include "platform/SystemDialogs.h"

namespace platform {

class QtSystemDialogs : public SystemDialogs {
 public:
  // Shows a QFileDialog modal to the record's owner. Without kOfnFileMustExist a typed name of a
  // missing file is accepted; with kOfnPathMustExist its folder must exist. Returns false on
  // cancel, and when the chosen path does not fit the record's buffers.
  bool getOpenFileName(FileDialogRecord& record) override;
  // Shows a QFileDialog for saving, as getOpenFileName does; it asks before overwriting an
  // existing file only with kOfnOverwritePrompt.
  bool getSaveFileName(FileDialogRecord& record) override;
  // Shows a QPrintDialog on the default printer. Returns false without a dialog when no printer is
  // installed (the dialog would have nothing to print on).
  bool printDlg(PrintDialogRecord& record) override;
  // Shows a QFileDialog that picks a folder, starting at the record's root (the desktop folder, or
  // the home folder when there is none). The title is shown as the dialog's title.
  bool browseForFolder(BrowseFolderRecord& record) override;
  // Shows a QColorDialog with the record's custom colours in place of the toolkit's own, which
  // come back after the call. The dialog always shows its custom-colour panel, so kCcFullOpen
  // changes nothing.
  bool chooseColor(ChooseColorRecord& record) override;
  // Shows a QFontDialog. Heights go between pixels and points at the screen's logical resolution;
  // without kCfEffects the dialog offers no underline or strike-out, and underline and colour
  // come back as given. Qt lists the same fonts for screen and printer.
  bool chooseFont(ChooseFontRecord& record) override;
  // Shows the QPageSetupDialog of the named printer (paper, orientation, margins). What the user
  // changes there applies to this sheet only. Returns false without a sheet when no printer has
  // that name.
  bool printerProperties(PrinterPropertiesRecord& record) override;
  // QPrinterInfo's default printer; nullopt when it has none (also when no print server runs).
  std::optional<std::string> defaultPrinterName() override;
};

// The Qt name filters ("description (patterns)") for a NUL-separated filter list: one per
// description and pattern pair, patterns separated by blanks, "*.*" made "*" (every file, as the
// list means it). The list ends at an empty description; a description without a pattern is left
// out. Returns an empty list for an empty filter list.
QStringList qtNameFilters(const std::string& filterList);

// An RGB value with red in the low byte as a QColor, and back; the top byte is ignored.
QColor colorFromRgb(uint32_t rgb);
uint32_t rgbFromColor(const QColor& color);

}  // namespace platform
