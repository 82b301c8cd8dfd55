// Names of output files: the file-name part of a path, its base name, the output folder and the
// extension of each output format.
#pragma once

#include <optional>
#include <string>

namespace engine {

// The characters of path after its last "/" (only "/" separates); the whole path when it holds
// none; "" when path is empty or ends in "/". Never fails.
std::string GetFileName(const std::string& path);

// GetFileName(path) cut before its first "."; the whole name when it has no dot; "" when the name
// begins with a dot or path is empty. Never fails.
std::string GetBaseName(const std::string& path);

// The output folder of one pass: the folder text with a "/" added when its last character is not
// already "/" (an empty text gives "/"). Never fails.
std::string outputFolderOf(const std::string& folderText);

// The extension of the output format at a cmbOF list position: ".mp3", ".wma", ".ogg", ".wav",
// ".flac", ".ac3", ".aac", ".amr", ".mpg" for 0 to 8; nothing for any other position.
std::optional<std::string> outputExtension(int formatPosition);

}  // namespace engine
