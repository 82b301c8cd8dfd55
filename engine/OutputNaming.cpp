#include "engine/OutputNaming.h"

#include <array>

namespace engine {

// "/" and "." are single bytes that never occur inside a multi-byte UTF-8 character, so cutting
// at the byte where they stand cuts at the same character as counting characters would.

std::string GetFileName(const std::string& path) {
  if (path.empty()) return "";
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return path;
  return path.substr(slash + 1);
}

std::string GetBaseName(const std::string& path) {
  if (path.empty()) return "";
  const std::string name = GetFileName(path);
  return name.substr(0, name.find('.'));
}

std::string outputFolderOf(const std::string& folderText) {
  if (!folderText.empty() && folderText.back() == '/') return folderText;
  return folderText + "/";
}

std::optional<std::string> outputExtension(int formatPosition) {
  static const std::array<const char*, 9> kExtensions = {".mp3", ".wma", ".ogg", ".wav", ".flac",
                                                         ".ac3", ".aac", ".amr", ".mpg"};
  if (formatPosition < 0 || formatPosition >= static_cast<int>(kExtensions.size())) {
    return std::nullopt;
  }
  return std::string(kExtensions[formatPosition]);
}

}  // namespace engine
