// Folders by descriptor: opened without following a link, listed, emptied, so that nothing
// inside a folder ever leads out of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/UniqueFd.h"

namespace platform {

// Opens the folder name of the open folder parentFd (AT_FDCWD: of the current directory) for
// reading, never through a link by that name; an empty UniqueFd when it cannot.
UniqueFd openFolderAt(int parentFd, const std::string& name);

// The names in the open folder dirFd, "." and ".." left out, in the order the file system lists
// them; nothing when it cannot be read.
std::optional<std::vector<std::string>> namesIn(int dirFd);

// Removes everything inside the open folder dirFd except the entry named keep ("" keeps
// nothing). Links are removed, never followed; sub-folders are entered through their own
// descriptors. Returns false when anything could not be removed (what could be removed is gone).
bool removeFolderContents(int dirFd, const std::string& keep = "");

}  // namespace platform
