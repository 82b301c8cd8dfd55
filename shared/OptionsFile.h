// options.ini in the program folder: keeps the four shared settings between runs of the program.
#pragma once

#include <string>

namespace shared {

// The program folder's "options.ini"; "" when the program folder is unknown.
std::string optionsFilePath();

// Writes SoundReminder, MusicCutter, CutStart and CutDuration to options.ini, each as a plain
// signed decimal number followed by CR LF. A link named options.ini is written through to its
// file. Fails silently: when the file cannot be written (a read-only file included), an existing
// file keeps its old content whole and the settings in memory are left as they are.
void SaveOptions();

// Reads options.ini into the four settings, once at start-up. No regular file there: SoundReminder
// and MusicCutter become 0 and the two times are left alone. Otherwise the first four fields go,
// in order, to SoundReminder, MusicCutter, CutStart and CutDuration, each read with LeadingNumber
// and taken to the nearest whole number (halves to even); a value outside the setting's range
// leaves that setting as it was, and the later fields are still read. A field the file does not
// have (a short or empty file, or one that cannot be read) leaves its setting as it was. Only the
// file's first 64 KB are read.
void LoadOptions();

}  // namespace shared
