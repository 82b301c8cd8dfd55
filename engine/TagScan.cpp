#include "engine/TagScan.h"

#include <array>

namespace engine {

TagValues scanTags(std::string_view dump) {
  struct Key {
    std::string_view text;
    std::string TagValues::*target;
  };
  // The four tests made at every position, in this order, each independent of the others.
  static const std::array<Key, 4> kKeys{{{"ARTIST=", &TagValues::ARTIST},
                                         {"TITLE=", &TagValues::TITLE},
                                         {"ALBUM=", &TagValues::ALBUM},
                                         {"COMMENT=", &TagValues::COMMENT}}};
  TagValues tags;
  for (size_t i = 0; i < dump.size(); ++i) {
    for (const Key& key : kKeys) {
      if (dump.substr(i, key.text.size()) != key.text) continue;
      const size_t valueStart = i + key.text.size();
      const size_t lineFeed = dump.find('\n', valueStart);
      if (lineFeed == std::string_view::npos) continue;
      tags.*key.target = std::string(dump.substr(valueStart, lineFeed - valueStart));
    }
  }
  return tags;
}

}  // namespace engine
