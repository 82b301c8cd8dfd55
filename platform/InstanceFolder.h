// Each running Quorlin's own folder inside the temp root, for its temporary files (the decoded
// WAV, the tag dump): <temp root>/run-XXXXXX, private, holding a file "lock" on which the process
// keeps an advisory lock (flock) for as long as it runs. Two Quorlins that share a temp root (one
// home folder on two machines) so never share a temporary file, and a start removes the folders
// of Quorlins that ended without removing their own (a crash, SIGKILL).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The lock file inside each instance folder.
inline constexpr std::string_view kInstanceLockName = "lock";

// True for the names instance folders are made with: "run-" and six letters or digits.
bool isInstanceFolderName(std::string_view name);

// This process's folder in the temp root of this moment. The first call for a temp root first
// removes what ended Quorlins left in it (sweepInstanceFolders, removeOldTempFiles) and, when that
// root is not the fallback one, the fallback folder that no running Quorlin uses
// (removeUnusedFallbackRoot), then makes the folder; later calls give the same folder while it
// is there. Nothing when there is no temp root or no folder can be made in it (a later call tries
// again).
std::optional<std::string> instanceFolder();

// The folder this process holds now, without making one; nothing when it holds none.
std::optional<std::string> heldInstanceFolder();

// Removes the held folder with everything in it (never following a link) and lets its lock go.
// Returns true when no folder is held any more; false when something in it stays, the folder then
// still held for another try.
bool removeInstanceFolder();

// Removes from root each instance folder whose lock no running process holds (a folder without
// a lock file counts as not held), with everything in it. Anything else stays: names of another
// form, links and files named like a folder, folders of another user, a lock that is a link.
// Nothing outside root is followed. Returns the names removed.
std::vector<std::string> sweepInstanceFolders(const std::string& root);

// Removes the fallback temp root (fallbackTempRoot()) unless a running Quorlin uses it: first the
// instance folders in it that none holds (sweepInstanceFolders), then the single-instance lock
// file when no open of it holds the lock (this process's own lock too: let it go first at the
// end), then the folder when nothing else is left in it. A name that is not this user's own
// private folder is left alone. Returns true when no such folder is there any more.
bool removeUnusedFallbackRoot();

}  // namespace platform
