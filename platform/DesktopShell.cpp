#include "platform/DesktopShell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace platform {

bool DesktopShell::open(const std::string& target) {
  const QString text = QString::fromStdString(target);
  // A folder or file path is opened as a local file; anything with a scheme as it is.
  const bool isAddress =
      text.startsWith("http:") || text.startsWith("https:") || text.startsWith("mailto:");
  const QUrl url = isAddress ? QUrl(text) : QUrl::fromLocalFile(text);
  return QDesktopServices::openUrl(url);
}

}  // namespace platform
