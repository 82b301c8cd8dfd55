/*
 * Shows a platform open-file dialog. StartFolder and FilterList turn the caller's folder and
 * filter into the record's start folder and filter list, and both use TrimSpaces to treat blank
 * input as absent. OpenFileDialog fills a FileDialogRecord and returns the chosen path cut at its
 * first NUL.
 */
#include "dialogs/COMDLG.h"

#include <QDir>
#include <QStringList>

#include "platform/ProgramFolder.h"
#include "platform/SystemDialogs.h"

namespace {

constexpr int kFileBufferSize = 256;  // 255 usable bytes, the NUL included
constexpr int kTitleBufferSize = 256;

QString programFolderText() { return QString::fromStdString(platform::programFolder()); }

}  // namespace

QString TrimSpaces(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first] == u' ') ++first;
  while (last > first && text[last - 1] == u' ') --last;
  return text.mid(first, last - first);
}

QString StartFolder(const QString& folder) {
  if (TrimSpaces(folder).isEmpty()) return programFolderText();
  // Only the blank test trims: a folder with inner or trailing blanks is used as typed.
  QString withSlash = folder;
  if (!withSlash.endsWith(u'/')) withSlash += u'/';
  // Every entry counts, "." and ".." included: a folder that can be listed passes; a file or a
  // missing path lists nothing.
  const QDir dir(withSlash);
  const QStringList entries =
      dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Unsorted);
  return entries.isEmpty() ? programFolderText() : withSlash;
}

std::string FilterList(const QString& filter) {
  const QString text = TrimSpaces(filter).isEmpty() ? QStringLiteral("*.*|*.*") : filter;
  std::string list;
  for (const QString& piece : text.split(u'|')) {
    list += piece.toStdString();
    // Each piece is closed by its own NUL: "a|b" becomes "a\0b\0", and the extra NUL below makes
    // "a\0b\0\0".
    list += '\0';
  }
  list += '\0';
  return list;
}

QString OpenFileDialog(QWidget* owner, const QString& title, const QString& startFolder,
                       const QString& filter, uint32_t flags) {
  platform::FileDialogRecord record;
  record.owner = owner;
  record.filter = FilterList(filter);
  record.filterIndex = 1;
  record.file = std::string(kFileBufferSize, '\0');
  // One byte less than the buffer is offered, so a NUL is left for the find below.
  record.maxFile = kFileBufferSize - 1;
  record.fileTitle = std::string(kTitleBufferSize, '\0');
  record.maxFileTitle = kTitleBufferSize;
  record.initialDir = StartFolder(startFolder).toStdString();
  record.title = title.toStdString();
  record.defExt = std::string();
  record.flags = flags;

  if (!platform::systemDialogs().getOpenFileName(record)) return QString();
  return QString::fromStdString(record.file.substr(0, record.file.find('\0')));
}
