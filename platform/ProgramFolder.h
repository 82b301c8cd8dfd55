// The program folder: where the executable lies, with data/, sound.wav and the settings files.
#pragma once

#include <string>

namespace platform {

// The folder of the running executable, without a trailing "/"; "" when it cannot be found.
std::string programFolder();

// Points programFolder() somewhere else (tests); an empty text goes back to the executable's
// folder.
void setProgramFolder(const std::string& folder);

}  // namespace platform
