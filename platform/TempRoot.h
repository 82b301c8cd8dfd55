// The private per-user folders: the one on disk that holds Quorlin's temporary files (the decoded
// WAV, the tag dump) and the one in the runtime folder that holds the single-instance lock.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Makes folder with mode 0700 when it is missing (its parent too, one level, when that is
// missing), then checks it. Returns why it cannot serve as a private folder (a link, no folder,
// another user's, open to others, cannot be made); "" when it can.
std::string privateFolderRefusal(const std::string& folder);

// $XDG_CACHE_HOME/quorlin, else ~/.cache/quorlin: the folder the temporary files go to when it
// passes the checks. "" when neither the variable nor a home folder gives an absolute path.
std::string preferredTempRoot();

// The temp root: preferredTempRoot() when it passes the checks; otherwise a fresh private folder
// (mkdtemp under $TMPDIR or /tmp), the same one for every call while the preferred folder stays
// the same. Nothing only when no private folder can be had at all.
std::optional<std::string> tempRoot();

// When tempRoot() serves from a fresh folder because the preferred one was refused: that folder,
// why it was refused and the folder serving instead. Nothing while the preferred folder serves.
struct TempRootRefusal {
  std::string refused;
  std::string why;
  std::string used;  // "" when no folder could be made at all
};
std::optional<TempRootRefusal> tempRootRefusal();

// The folder of the single-instance lock: $XDG_RUNTIME_DIR/quorlin when the variable is set and
// that folder passes the checks, else the temp root; nothing when neither can be had.
std::optional<std::string> lockFolder();

}  // namespace platform
