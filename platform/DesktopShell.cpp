/*
 * Hands a target, made a URL by shellUrl, to Qt's desktop services.
 */
#include "platform/DesktopShell.h"

#include <QDesktopServices>

#include "platform/ShellUrl.h"

namespace platform {

bool DesktopShell::open(const std::string& target) {
  return QDesktopServices::openUrl(shellUrl(target));
}

}  // namespace platform
