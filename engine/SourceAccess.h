// Whether a queued file can be read at all, found before any tool is started on it.
#pragma once

#include <string>

namespace engine {

// Why no tool may start on the queued path; "" when it is a regular file this process may open
// for reading. shared::kNotARegularFile when it leads to nothing or to what is no regular file
// once links are followed (a folder, a FIFO, a device); shared::cannotBeOpened(why), why in the
// system's words, when it is one the user may not read, or a folder on its way may not be
// searched. The file is opened without blocking and closed at once; nothing of it is read.
std::string sourceRefusal(const std::string& path);

}  // namespace engine
