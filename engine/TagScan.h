// Picks TITLE, ARTIST, ALBUM and COMMENT out of the tag dump soxi prints for a FLAC file.
#pragma once

#include <string_view>

#include "engine/ToolCommandLines.h"

namespace engine {

// Takes the value of each line of the dump that begins with "ARTIST=", "TITLE=", "ALBUM=" or
// "COMMENT=", the key's letters in any case (a FLAC file's field names are case-insensitive, and
// FFmpeg writes them in lower case). The value runs from after the "=" up to the line feed (a
// carriage return before it stays in the value); a last line without a line feed changes nothing.
// A key inside a longer one (ALBUMARTIST=, SUBTITLE=) or inside a value is not this key. A later
// line replaces an earlier one. Keys not found give "". Never fails.
TagValues scanTags(std::string_view dump);

}  // namespace engine
