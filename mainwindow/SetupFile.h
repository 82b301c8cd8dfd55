// setup.ini in the program folder: keeps the main window's four list positions and its output
// folder between runs of the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class frmMain;

// The five choices that setup.ini keeps, in the order of its lines except the format, which is
// the last line. A position of -1 means that the list shows no choice.
struct WindowChoices {
  int cmbBR = -1;       // bit rate, 0..11
  int cmbR = -1;        // sample rate, 0..7
  int cmbChannel = -1;  // channels, 0..1
  std::string txtPath;  // the output folder, as the box holds it
  int cmbOF = -1;       // output format, 0..8

  bool operator==(const WindowChoices&) const = default;
};

// How many items each list has; a position must lie in -1 .. count - 1.
struct ChoiceCounts {
  int cmbBR = 12;
  int cmbR = 8;
  int cmbChannel = 2;
  int cmbOF = 9;
};

// The program folder's "setup.ini"; "" when the program folder is unknown.
std::string setupFilePath();

// The file's bytes: five lines, each the value between double quotes followed by CR LF. The
// folder is written unchanged (a double quote in it included).
std::string formatSetupFile(const WindowChoices& choices);

// Reads the file's values over choices, one after another: the positions of cmbBR, cmbR and
// cmbChannel, the folder, the position of cmbOF. A position that is not a number, does not fit a
// 16-bit whole number (halves go to the even neighbour) or names no item of its list leaves that
// list's choice as it was; the later values are still read. The folder is taken as written. A
// value the text does not have (a short or empty file) leaves its choice as it was; anything after
// the fifth value is ignored.
void readSetupFile(std::string_view text, WindowChoices& choices,
                   const ChoiceCounts& counts = ChoiceCounts{});

// A position's text as a whole number: blanks around it allowed, "." as the decimal point, an
// optional exponent, halves to the even neighbour. Nothing when the text is no number or the
// number does not fit 16 bits.
std::optional<int16_t> readPosition(std::string_view text);

// The window's choices as they stand, and setting them (positions, then the folder's text).
WindowChoices choicesOf(const frmMain& window);
void applyChoices(frmMain& window, const WindowChoices& choices);

// Writes the window's choices to the file at path through a new file renamed over it, so that a
// failed write leaves the old file whole; a link at path is written through to its file. Returns
// false when the file could not be written (a read-only file is left as it is).
bool saveSetupFile(const frmMain& window, const std::string& path = setupFilePath());

// Reads the file at path (its first 64 KB) into the window's lists and folder, each value applied
// before the next is read. Returns false, changing nothing, when no regular file is there or it
// cannot be read.
bool loadSetupFile(frmMain& window, const std::string& path = setupFilePath());
