// The address the desktop is asked to open for a shell target.
#pragma once

#include <QUrl>
#include <string>

namespace platform {

// http, https and mailto addresses stay as they are; anything else is a local path, made
// absolute against the current folder first, since a relative file URL names nothing. An empty
// target gives an empty URL.
QUrl shellUrl(const std::string& target);

}  // namespace platform
