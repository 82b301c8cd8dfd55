#include "widgets/PathText.h"

#include <QByteArray>
#include <QListWidgetItem>
#include <QUrl>

namespace {

// The entry's data role that holds the path's bytes. The entry's text stays well-formed Unicode
// for whatever reads or draws it; only the bytes are handed to the tools.
constexpr int kPathBytesRole = Qt::UserRole;

}  // namespace

QString pathText(const std::string& path) { return QString::fromUtf8(path); }

std::string pathBytes(const QString& text) { return text.toStdString(); }

QListWidgetItem* pathEntry(const std::string& path) {
  auto* entry = new QListWidgetItem(pathText(path));
  entry->setData(kPathBytesRole, QByteArray::fromStdString(path));
  return entry;
}

std::string entryPath(const QListWidgetItem& entry) {
  const QVariant bytes = entry.data(kPathBytesRole);
  if (bytes.typeId() == QMetaType::QByteArray) return bytes.toByteArray().toStdString();
  return pathBytes(entry.text());
}

std::string localFilePath(const QUrl& url) {
  const std::string path =
      QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
  if (url.host().isEmpty()) return path;
  std::string shared = "//" + url.host().toStdString();
  if (!path.empty() && path.front() != '/') shared += '/';
  return shared + path;
}
