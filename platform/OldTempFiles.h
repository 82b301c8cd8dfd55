// The temporary files of earlier versions of Quorlin, which kept them at fixed places in the temp
// root, shared by every Quorlin of the user: <temp root>/tmp/tmp.wav and <temp root>/11.txt.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace platform {

// How long one of them must have stayed unwritten before it counts as left behind. An earlier
// version that still runs (on another machine that shares this home folder) writes its WAV right
// before its encoder reads it and deletes it once the encoder is done; its run pauses only while
// one of its message boxes is open.
inline constexpr std::chrono::hours kOldTempFileAge{24};

// Removes each of the two that is a plain file of this user and has not been written for
// kOldTempFileAge. Links, folders and newer files stay, as does the folder tmp itself (a running
// earlier version made it at the start of its run). Returns the paths removed.
std::vector<std::string> removeOldTempFiles(const std::string& root);

}  // namespace platform
