// File-system paths on their way through the windows. A Linux name is bytes and need not be UTF-8
// (old archives and USB sticks hold Latin-1 names), so a path is carried as the bytes the file
// system gave, from where it was found to the tools, and turned into text only to be shown.
#pragma once

#include <QString>
#include <string>

class QListWidgetItem;
class QUrl;

// The text that shows a path: its bytes read as UTF-8, a byte that is not UTF-8 shown as U+FFFD.
QString pathText(const std::string& path);
// The bytes of a path given as text (by a dialog, which lists only names that are UTF-8): the
// text in UTF-8.
std::string pathBytes(const QString& text);

// A new list entry for a path, owned by the caller until a list takes it: it shows pathText(path)
// and keeps the path's own bytes.
QListWidgetItem* pathEntry(const std::string& path);
// The path a list entry keeps; for an entry made from its text alone, pathBytes of the text.
std::string entryPath(const QListWidgetItem& entry);

// The local path a file URL names, as bytes: each percent-encoded byte is that byte, where
// QUrl::toLocalFile reads them as UTF-8 and loses the ones that are not. A URL with a host names
// "//host/path", as toLocalFile does.
std::string localFilePath(const QUrl& url);
