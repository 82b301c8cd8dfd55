// The file URL of a path given as bytes, as a file manager hands it over in a drop: every byte
// but the plain characters and "/" percent-encoded, so a name that is not UTF-8 ("caf\xe9")
// travels as "caf%E9".
#pragma once

#include <QByteArray>
#include <QUrl>
#include <string>

inline QUrl fileUrl(const std::string& path) {
  return QUrl::fromEncoded("file://" + QByteArray::fromStdString(path).toPercentEncoding("/"));
}
