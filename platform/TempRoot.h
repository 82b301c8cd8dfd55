// The private per-user folder that holds Quorlin's temporary files (the decoded WAV, the tag dump).
#pragma once

#include <optional>
#include <string>

namespace platform {

// $XDG_RUNTIME_DIR/quorlin, else /tmp/quorlin-<uid>; created with mode 0700 when missing.
// Returns nothing, with the reason in *whyNot, when the folder is a link, is no folder, belongs
// to another user, is open to others, or cannot be made.
std::optional<std::string> tempRoot(std::string* whyNot = nullptr);

}  // namespace platform
