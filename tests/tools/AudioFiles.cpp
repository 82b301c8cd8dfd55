#include "AudioFiles.h"

#include <algorithm>
#include <filesystem>
#include <vector>

std::string programFolder() { return QUORLIN_PROGRAM_DIR; }
std::string toolPath(const std::string& name) { return programFolder() + "/data/" + name; }

std::string folderListing(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

std::vector<std::string> mp3Line(const std::string& in, const std::string& out) {
  return {toolPath("conv"),
          "-i",
          in,
          "-y",
          "-vn",
          "-ab",
          "128k",
          "-ar",
          "44100",
          "-ac",
          "2",
          "-title",
          "Song",
          "-author",
          "Band",
          "-album",
          "",
          "-comment",
          "",
          out};
}
