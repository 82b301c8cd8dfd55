// The folders a run writes into: the output folder, made at the start of a run and checked before
// each file, the output's name in it, and whether the disk under a folder has run out of room.
#pragma once

#include <string>

namespace engine {

// Makes the folder named by folderText, one level (an existing folder is no error). Returns the
// system's reason when it cannot be made; "" otherwise, also when something that is no folder
// already has the name (outputFolderRefusal tells that).
std::string makeOutputFolder(const std::string& folderText);

// Why no output can be written into folder now, in the system's words ("Not a directory",
// "Read-only file system", ...); "" when it can. A name holding a NUL byte is refused as it
// stands, never cut short to another folder's name.
std::string outputFolderRefusal(const std::string& folder);

// Why no output can be put in place under path, in a folder that takes files
// (outputFolderRefusal said so), in the system's words: "File name too long" when its name is
// longer than the folder allows, "Is a directory" when a folder stands there (links followed),
// shared::kNotARegularFile for any other thing that is no regular file (a FIFO, a device), the
// system's reason when what stands there cannot be looked at. "" when the name is free, or held by
// a regular file, which the output then replaces.
std::string outputNameRefusal(const std::string& path);

// True when the disk holding path has (next to) no room left: less than a write's worth.
bool diskIsFull(const std::string& path);

}  // namespace engine
