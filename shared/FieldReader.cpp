#include "shared/FieldReader.h"

namespace shared {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// Steps over the separator at i (a comma, CR LF, CR or LF), if any.
size_t skipSeparator(std::string_view text, size_t i) {
  if (i >= text.size()) return i;
  if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') return i + 2;
  return i + 1;
}

}  // namespace

std::vector<std::string> readFields(std::string_view text) {
  std::vector<std::string> fields;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i >= text.size()) break;  // blanks at the very end start no field
    std::string field;
    if (text[i] == '"') {
      size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) close = text.size();
      field.assign(text.substr(i + 1, close - i - 1));
      i = close < text.size() ? close + 1 : close;
      while (i < text.size() && text[i] != ',' && !isLineEnd(text[i])) ++i;
    } else {
      size_t start = i;
      while (i < text.size() && text[i] != ',' && !isLineEnd(text[i])) ++i;
      field.assign(text.substr(start, i - start));
    }
    fields.push_back(std::move(field));
    i = skipSeparator(text, i);
  }
  return fields;
}

}  // namespace shared
