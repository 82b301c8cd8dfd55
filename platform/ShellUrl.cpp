/*
 * Builds the URL handed to the desktop: addresses are recognised by their scheme prefix, and
 * anything else becomes a file URL.
 */
#include "platform/ShellUrl.h"

#include <QDir>
#include <QString>

namespace platform {

QUrl shellUrl(const std::string& target) {
  const QString text = QString::fromStdString(target);
  if (text.isEmpty()) return QUrl();
  // The prefix checks are case-sensitive, so "HTTP:" is taken as a path.
  const bool isAddress =
      text.startsWith("http:") || text.startsWith("https:") || text.startsWith("mailto:");
  if (isAddress) return QUrl(text);
  return QUrl::fromLocalFile(QDir::current().absoluteFilePath(text));
}

}  // namespace platform
