// Plain file access for the small settings files: the existence test, a read, a safe write.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// True when path names a regular file (a link to one counts). Linux has no hidden or system
// attribute, so every regular file is found. False for a folder, anything else, or nothing.
bool isRegularFile(const std::string& path);

// The content of the file up to its first maxBytes bytes; nothing when it cannot be opened or read.
std::optional<std::string> readFileBytes(const std::string& path,
                                         size_t maxBytes = std::numeric_limits<size_t>::max());

// Replaces the file's whole content with bytes: writes a new file in the same folder and renames
// it over path, so path holds either its old content or the new one, never a part. A symbolic link
// at path is followed to the file it names, which is then replaced in its own folder (a link to
// nothing creates that file); the link stays. A new file gets the usual permissions (0666 less the
// umask); a replaced file keeps its permission bits. An existing file that cannot be opened for
// writing (read-only) is left as it is. Returns false when any step fails; the file is then
// untouched and the new file removed.
bool writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace platform
