#include "dialogs/CCommonDialogs.h"

#include <QDir>
#include <stdexcept>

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

  // 1. The filter list: every "|" a NUL, then a NUL after the last piece and one that ends the
  // list.
  QString filterList = filter_;
  filterList.replace(u'|', QChar(u'\0'));
  filterList += QChar(u'\0');
  filterList += QChar(u'\0');
  record.filter = filterList.toStdString();
  record.filterIndex = 0;

  // 2. The file buffer: the initial name padded with blanks to 260 characters, then a NUL.
  record.file =
      (initialName + QString(kMaxPath - initialName.size(), u' ') + QChar(u'\0')).toStdString();
  record.maxFile = kMaxPath + 1;
  record.fileTitle = (QString(kMaxPath, u' ') + QChar(u'\0')).toStdString();
  record.maxFileTitle = kMaxPath + 1;

  // 3. The start folder is the current directory; Path is not read.
  record.initialDir = QDir::currentPath().toStdString();
  if (!title_.isNull()) record.title = Title().toStdString();
  if (!defExt_.isNull()) record.defExt = defExt_.toStdString();
  // Only an existing file; the current directory follows the choice.
  record.flags = platform::kOfnLongNames | platform::kOfnFileMustExist | platform::kOfnHideReadOnly;

  if (!platform::systemDialogs().getOpenFileName(record)) return false;

  // 4. Read the choice back.
  fileTitle_ = QString::fromStdString(record.fileTitle);
  fileName_ = QString::fromStdString(upToFirstNul(record.file));
  const qsizetype slash = fileName_.lastIndexOf(u'/');
  path_ = slash < 0 ? QString() : fileName_.left(slash);
  return true;
}
