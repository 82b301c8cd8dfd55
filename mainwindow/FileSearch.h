// The folder walk: every file under a folder, sub-folders included, in the order the file system
// lists them.
#pragma once

#include <string>
#include <vector>

class QListWidget;

// A folder the walk could not read, and why (an errno value).
struct UnreadFolder {
  std::string path;
  int error = 0;
  bool operator==(const UnreadFolder&) const = default;
};

// Appends to target, after its existing entries, the path (folder, "/", name: the bytes the file
// system gave, kept on each entry as pathEntry does) of every file under folder: the folder's own
// files in the order the file system lists them, then the whole walk of each of its first 200
// sub-folders in that order; the later sub-folders of a folder and all they hold are left out.
// Pending messages are processed twice after every entry but the first of each folder. A folder
// that cannot be listed adds nothing and the walk goes on, and so does a folder (device and inode)
// this walk has already met, reached again through a link; one whose listing fails partway adds
// the entries read before.
// Returns the folders that could not be listed, or not to their end, in the order met: the given
// folder whatever the reason, a sub-folder unless it is gone (removed, or no longer a folder)
// since its folder was listed. Each folder is named once, by the path it was first met by.
std::vector<UnreadFolder> FindFiles(const std::string& folder, QListWidget& target);

// What to tell the user about the folders a walk could not read: a first line, then
// "<path>: <reason>" for each, the path shown as the queue shows it and the reason in the
// system's words, the first ten of them and then how many more. "" when unread is empty.
std::string unreadFoldersMessage(const std::vector<UnreadFolder>& unread);
