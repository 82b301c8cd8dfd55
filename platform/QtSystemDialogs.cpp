#include "platform/QtSystemDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace platform {
namespace {

// Reads the NUL-ended piece that starts at `pos` and moves `pos` past its NUL.
std::string nextPiece(const std::string& list, size_t& pos) {
  if (pos >= list.size()) return "";
  size_t end = list.find('\0', pos);
  if (end == std::string::npos) end = list.size();
  std::string piece = list.substr(pos, end - pos);
  pos = end + 1;
  return piece;
}

QString qtPatterns(const std::string& patternPiece) {
  QStringList patterns;
  for (const QString& one : QString::fromUtf8(patternPiece).split(u';', Qt::SkipEmptyParts)) {
    const QString pattern = one.trimmed();
    if (pattern.isEmpty()) continue;
    patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
  }
  return patterns.join(u' ');
}

// The file dialog with the folder check that the flags ask for before it accepts a name.
class OpenDialog : public QFileDialog {
 public:
  OpenDialog(QWidget* owner, bool pathMustExist)
      : QFileDialog(owner), pathMustExist_(pathMustExist) {}

  void accept() override {
    if (pathMustExist_) {
      const QString chosen = selectedFiles().value(0);
      const QFileInfo folder(QFileInfo(chosen).absolutePath());
      if (!chosen.isEmpty() && !folder.isDir()) {
        QMessageBox::warning(this, windowTitle(),
                             tr("%1\nPath does not exist.\nCheck the path and try again.")
                                 .arg(QDir::toNativeSeparators(chosen)));
        return;
      }
    }
    QFileDialog::accept();
  }

 private:
  bool pathMustExist_;
};

}  // namespace

QStringList qtNameFilters(const std::string& filterList) {
  QStringList filters;
  size_t pos = 0;
  while (pos < filterList.size()) {
    const std::string description = nextPiece(filterList, pos);
    if (description.empty()) break;
    const QString patterns = qtPatterns(nextPiece(filterList, pos));
    if (patterns.isEmpty()) continue;
    filters << QString::fromUtf8(description) + QStringLiteral(" (") + patterns + u')';
  }
  return filters;
}

bool QtSystemDialogs::getOpenFileName(FileDialogRecord& record) {
  OpenDialog dialog(record.owner, (record.flags & kOfnPathMustExist) != 0);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Show the descriptions alone, as the filter list means them to be read.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode((record.flags & kOfnFileMustExist) ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
  dialog.setWindowModality(record.owner ? Qt::WindowModal : Qt::ApplicationModal);
  if (record.title) dialog.setWindowTitle(QString::fromUtf8(*record.title));
  if (record.defExt && !record.defExt->empty())
    dialog.setDefaultSuffix(QString::fromUtf8(*record.defExt));

  if (record.filter) {
    const QStringList filters = qtNameFilters(*record.filter);
    if (!filters.isEmpty()) {
      dialog.setNameFilters(filters);
      const uint32_t index = record.filterIndex;
      dialog.selectNameFilter(index >= 1 && index <= uint32_t(filters.size()) ? filters[index - 1]
                                                                              : filters[0]);
    }
  }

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
  if (!initial.empty()) dialog.selectFile(QString::fromUtf8(initial));

  if (dialog.exec() != QDialog::Accepted) return false;
  const QString chosen = dialog.selectedFiles().value(0);
  if (chosen.isEmpty()) return false;
  return completeFileDialog(record, QDir::cleanPath(chosen).toStdString());
}

}  // namespace platform
