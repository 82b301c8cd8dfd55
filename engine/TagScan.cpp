#include "engine/TagScan.h"

#include <array>

namespace engine {
namespace {

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether text begins with key (upper case), ASCII letters compared without regard to case.
bool startsWithKey(std::string_view text, std::string_view key) {
  if (text.size() < key.size()) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    if (upperAscii(text[i]) != key[i]) return false;
  }
  return true;
}

}  // namespace

TagValues scanTags(std::string_view dump) {
  struct Key {
    std::string_view text;
    std::string TagValues::*target;
  };
  static const std::array<Key, 4> kKeys{{{"ARTIST=", &TagValues::ARTIST},
                                         {"TITLE=", &TagValues::TITLE},
                                         {"ALBUM=", &TagValues::ALBUM},
                                         {"COMMENT=", &TagValues::COMMENT}}};
  TagValues tags;
  // Line by line: a key inside a longer one (ALBUMARTIST=) or inside a value (a comment that
  // quotes "TITLE=") is another tag's text, never this tag.
  for (size_t lineStart = 0; lineStart < dump.size();) {
    const size_t lineFeed = dump.find('\n', lineStart);
    // A last line without a line feed may be cut short, so it sets nothing.
    if (lineFeed == std::string_view::npos) break;
    const std::string_view line = dump.substr(lineStart, lineFeed - lineStart);
    for (const Key& key : kKeys) {
      if (startsWithKey(line, key.text))
        tags.*key.target = std::string(line.substr(key.text.size()));
    }
    lineStart = lineFeed + 1;
  }
  return tags;
}

}  // namespace engine
