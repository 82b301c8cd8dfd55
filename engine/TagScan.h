// Picks TITLE, ARTIST, ALBUM and COMMENT out of the tag dump soxi prints for a FLAC file.
#pragma once

#include <string_view>

#include "engine/ToolCommandLines.h"

namespace engine {

// Scans every position of the dump for "ARTIST=", "TITLE=", "ALBUM=" and "COMMENT=" (exact, upper
// case, also inside a longer key such as ALBUMARTIST= or SUBTITLE=). A match takes the text from
// after the "=" up to the next line feed (a carriage return before it stays in the value); a
// match with no line feed after it changes nothing. A later match replaces an earlier one. Keys
// not found give "". Never fails.
TagValues scanTags(std::string_view dump);

}  // namespace engine
