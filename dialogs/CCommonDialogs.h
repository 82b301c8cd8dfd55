// The dialog object: the system's common dialogs behind properties that a caller sets and reads.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>

class CCommonDialogs {
 public:
  void setFontUnderline(bool vData) { fontUnderline_ = vData; }
  bool FontUnderline() const { return fontUnderline_; }
  void setFontItalic(bool vData) { fontItalic_ = vData; }
  bool FontItalic() const { return fontItalic_; }
  void setFontBold(bool vData) { fontBold_ = vData; }
  bool FontBold() const { return fontBold_; }
  void setFontSize(int16_t vData) { fontSize_ = vData; }
  int16_t FontSize() const { return fontSize_; }
  // Returned whole, NULs included.
  void setFontName(const QString& vData) { fontName_ = vData; }
  QString FontName() const { return fontName_; }
  // An RGB value with red in the low byte.
  void setColor(int32_t nNew) { color_ = nNew; }
  int32_t Color() const { return color_; }
  // Returned whole. Never set (or set to a null QString): the open dialog gets no default
  // extension.
  void setDefExt(const QString& vData) { defExt_ = vData; }
  QString DefExt() const { return defExt_; }
  // Returned up to its first NUL. Never set (or set to a null QString): the open dialog shows the
  // toolkit's own title.
  void setTitle(const QString& vData) { title_ = vData; }
  QString Title() const;

  // Every dialog is modal to this window, read when the dialog opens; before Init (or once the
  // window is gone) a dialog is modal to the whole program.
  void Init(QWidget* OwnerForm) { owner_ = OwnerForm; }

  // The folder of the chosen file, without a trailing "/"; "" for a file in the root folder.
  // Returned up to its first NUL.
  void setPath(const QString& vData) { path_ = vData; }
  QString Path() const;
  // The chosen file's name. Returned up to its first NUL.
  void setFileTitle(const QString& vData) { fileTitle_ = vData; }
  QString FileTitle() const;
  // Description and pattern pieces separated by "|". Returned whole.
  QString Filter() const { return filter_; }
  void setFilter(const QString& vNewValue) { filter_ = vNewValue; }
  // The initial name given to the open dialog and the full path chosen. Returned up to its first
  // NUL.
  QString FileName() const;
  void setFileName(const QString& sNewVal) { fileName_ = sNewVal; }

  // Shows the open dialog for one existing file, starting in the process's current directory and
  // offering Filter. On true FileName, FileTitle and Path describe the chosen file and the current
  // directory is the file's folder; on false (cancel or failure) nothing changes. Throws
  // std::invalid_argument, before any dialog opens, when FileName is longer than 260 characters.
  bool ShowOpen();

  // Shows the save dialog, titled "Save", starting in Path and offering Filter. Path first takes
  // the start folder the dialog is given (see StartFolder), so it keeps that after a cancel too.
  // On true FileName, FileTitle and Path describe the chosen file and the current directory is
  // the file's folder; on false FileName and FileTitle do not change. An existing file is not
  // warned about.
  bool ShowSave();
  // Shows the browse-for-folder dialog, from the desktop, with Title as its text. On true Path is
  // the chosen folder ("/" for the root folder, any other without a trailing "/") and FileName and
  // FileTitle are empty; on false (cancel, failure, or a path longer than 260 bytes) nothing
  // changes.
  bool ShowFolder();
  // Shows the colour dialog on Color, with the custom-colour panel open when FullOpen is true. On
  // true Color is the chosen colour; on false it does not change.
  bool ShowColor(bool FullOpen = false);
  // Shows the font dialog on FontName, FontSize (points, sized for the screen's resolution),
  // FontBold, FontItalic and FontUnderline, offering the default printer's fonts too. On true
  // FontName, FontSize (whole points, the fraction dropped), FontBold and FontItalic describe the
  // chosen font; FontUnderline and Color never change. On false nothing changes.
  bool ShowFont();
  // Shows the print dialog without page numbers, selection or print-to-file. Returns true when it
  // was confirmed; false on cancel or failure (no printer included). No property changes.
  bool ShowPrinter();
  // Shows the property sheet of the default printer. Returns true when it was shown and closed
  // without failing; false, showing nothing, when there is no default printer or it cannot be
  // opened. No property changes.
  bool ShowPrinterProperties();

 private:
  QString fileTitle_;
  QString path_;
  QString filter_;
  QString fileName_;
  int32_t color_ = 0;
  QString title_;
  QPointer<QWidget> owner_;
  QString defExt_;
  QString fontName_;
  int16_t fontSize_ = 0;
  bool fontBold_ = false;
  bool fontItalic_ = false;
  bool fontUnderline_ = false;
};
