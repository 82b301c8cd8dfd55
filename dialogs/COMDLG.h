// The open-file function, and the start-folder and filter-list rules the file dialogs share.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

class QWidget;

// Shows the open dialog for one file, modal to `owner`, starting in StartFolder(startFolder) and
// offering FilterList(filter); `flags` are platform::kOfn* flags, passed unchanged. Returns the
// chosen file's full path, or "" when the user cancels, the dialog fails or the path does not fit
// the 255-byte file buffer (its NUL included).
QString OpenFileDialog(QWidget* owner, const QString& title, const QString& startFolder,
                       const QString& filter, uint32_t flags);

// The folder a file dialog starts in: the program folder when `folder` is empty or blanks only;
// else `folder` with a "/" appended (unless it ends in one) when that lists at least one entry
// ("." counts), else the program folder. Blanks are kept in the folder itself.
QString StartFolder(const QString& folder);

// The filter list for a file dialog: the pieces of `filter` between "|", each followed by a NUL,
// then one more NUL, in UTF-8. A filter that is blanks only stands for "*.*|*.*".
std::string FilterList(const QString& filter);

// `text` without its leading and trailing spaces (only the space character counts).
QString TrimSpaces(const QString& text);
