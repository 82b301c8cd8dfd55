// The private per-user folders: the one on disk that holds Quorlin's temporary files (the decoded
// WAV, the tag dump) and the one that holds the single-instance lock.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Makes folder with mode 0700 when it is missing (with makeMissingParent its parent too, one
// level, when that is missing), then checks it. Returns why it cannot serve as a private folder
// (a link, no folder, another user's, open to others, or it cannot be made: then the system's
// own words for why the mkdir failed); "" when it can.
std::string privateFolderRefusal(const std::string& folder, bool makeMissingParent = true);

// $XDG_CACHE_HOME/quorlin, else ~/.cache/quorlin: the folder the temporary files go to when it
// passes the checks. "" when neither the variable nor a home folder gives an absolute path.
std::string preferredTempRoot();

// The one folder per user that serves when the preferred one is refused: quorlin-<uid> in the
// system's temporary folder ($TMPDIR, else /tmp). Named only; nothing is made here.
std::string fallbackTempRoot();

// The temp root: preferredTempRoot() when it passes the checks, else fallbackTempRoot() when that
// passes them (the system's temporary folder must exist already). Nothing when neither does.
std::optional<std::string> tempRoot();

// When the preferred folder is refused: that folder and why, and the fallback tried instead and
// why it cannot serve either. Nothing while the preferred folder serves.
struct TempRootRefusal {
  std::string refused;
  std::string why;
  std::string fallback;
  std::string fallbackWhy;  // "" when the fallback serves

  bool fallbackServes() const { return fallbackWhy.empty(); }
};
std::optional<TempRootRefusal> tempRootRefusal();

// The folder of the single-instance lock: $XDG_RUNTIME_DIR/quorlin when the variable is set and
// that folder passes the checks, else the temp root (one place per user either way); nothing when
// neither can be had.
std::optional<std::string> lockFolder();

}  // namespace platform
