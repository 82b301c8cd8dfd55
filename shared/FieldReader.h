// Splits the bytes of a small settings file into its fields, one after another.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace shared {

// How much of a settings file is read: far more than any file the program writes, so that a huge
// file in its place costs neither time nor memory at start-up.
inline constexpr size_t kSettingsFileReadLimit = 64 * 1024;

// The fields of a settings file, in order. Fields are separated by commas and by line ends
// (CR LF, a lone CR or a lone LF). Blanks (spaces and tabs) before a field are skipped. A field
// that begins with a double quote is the text up to the next double quote (commas and line ends
// included; the end of the text when no quote closes it); whatever follows the closing quote up
// to the next separator is dropped. Any other field is the text up to the next separator, kept as
// it stands. An empty line is an empty field, and so is a line end that directly follows a comma.
// The end of the text ends the last field; a final line end, or only blanks after it, starts no
// further field, so "1\r\n" is one field and an empty text has none.
std::vector<std::string> readFields(std::string_view text);

}  // namespace shared
