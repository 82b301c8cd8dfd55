// The folder walk: every file under a folder, sub-folders included, in the order the file system
// lists them.
#pragma once

#include <string>

class QListWidget;

// Appends to target, after its existing entries, the path (folder, "/", name: the bytes the file
// system gave, kept on each entry as pathEntry does) of every file under folder: the folder's own
// files in the order the file system lists them, then the whole walk of each of its first 200
// sub-folders in that order; the later sub-folders of a folder and all they hold are left out.
// Pending messages are processed twice after every entry but the first of each folder. A folder
// that cannot be listed adds nothing and the walk goes on; so does a folder (device and inode) this
// walk has already listed, reached again through a link.
void FindFiles(const std::string& folder, QListWidget& target);
