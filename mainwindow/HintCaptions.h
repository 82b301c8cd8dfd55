// The captions that the hint panel over the list shows (a doubled ampersand shows as one).
#pragma once

// While the list waits for files.
inline constexpr char kHintCaption[] = "Drag && Drop Files Here";
// While a folder is being searched.
inline constexpr char kSearchingCaption[] = "Searching Files...";
