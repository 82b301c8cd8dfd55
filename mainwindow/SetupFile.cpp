/*
 * Reads and writes setup.ini. loadSetupFile reads up to the settings read limit, splits the bytes
 * into fields, reads them over the window's current choices and sets the lists and folder box.
 * saveSetupFile formats the current choices as five quoted lines and writes them atomically. A
 * position is taken only when readPosition accepts its text as a whole decimal number and it lies
 * in its list's range.
 */
#include "mainwindow/SetupFile.h"

#include <QComboBox>
#include <QLineEdit>
#include <charconv>
#include <vector>

#include "mainwindow/frmMain.h"
#include "platform/FileAccess.h"
#include "platform/ProgramFolder.h"
#include "shared/FieldReader.h"
#include "shared/LeadingNumber.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True when the whole text is one decimal number: sign, digits with at most one ".", and an
// optional exponent.
bool isWholeNumberText(std::string_view t) {
  // The digits on both sides of the point count together, so ".5" and "5." pass but "." alone, or
  // "", fails.
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < t.size() && isDigit(t[i])) ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && isDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  // An "e" must be followed by digits, so "2e" and "2e+" are refused.
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < t.size() && isDigit(t[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  // Anything left over fails the whole text, such as a second point in "1.2.3" or a blank inside
  // it.
  return i == t.size();
}

// Applies one position value: kept when it fails.
void readInto(std::string_view text, int& position, int count) {
  // The range is -1 (no choice) to count - 1: with 12 bit rates, "11" is taken and "12" leaves
  // position as it was.
  const std::optional<int16_t> value = readPosition(text);
  if (value && *value >= -1 && *value < count) position = *value;
}

void choose(QComboBox* list, int position) {
  // The same range check as readInto, made against the list's live count; a null list is skipped.
  if (list && position >= -1 && position < list->count()) list->setCurrentIndex(position);
}

}  // namespace

std::optional<int16_t> readPosition(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  // An empty or all-blank text fails here, so text.front() below always has a character.
  if (!isWholeNumberText(text)) return std::nullopt;
  // from_chars does not accept a leading "+", so it is dropped once the shape check has passed.
  if (text.front() == '+') text.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // A number too large for a double, such as "1e999", is refused here as out of range.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return shared::roundToInt16(number);
}

std::string setupFilePath() {
  const std::string folder = platform::programFolder();
  // The empty path makes both saveSetupFile and loadSetupFile return false without touching any
  // file.
  return folder.empty() ? std::string() : folder + "/setup.ini";
}

std::string formatSetupFile(const WindowChoices& c) {
  std::string text;
  auto line = [&text](const std::string& value) { text += '"' + value + "\"\r\n"; };
  // The line order must match the field indexes readSetupFile reads: cmbBR, cmbR, cmbChannel, the
  // folder, cmbOF.
  line(std::to_string(c.cmbBR));
  line(std::to_string(c.cmbR));
  line(std::to_string(c.cmbChannel));
  line(c.txtPath);
  line(std::to_string(c.cmbOF));
  return text;
}

void readSetupFile(std::string_view text, WindowChoices& choices, const ChoiceCounts& counts) {
  const std::vector<std::string> fields = shared::readFields(text);
  // An index past the last field gives nullptr, so a short file leaves the later choices
  // untouched.
  auto field = [&fields](size_t i) -> const std::string* {
    return i < fields.size() ? &fields[i] : nullptr;
  };
  if (auto* f = field(0)) readInto(*f, choices.cmbBR, counts.cmbBR);
  if (auto* f = field(1)) readInto(*f, choices.cmbR, counts.cmbR);
  if (auto* f = field(2)) readInto(*f, choices.cmbChannel, counts.cmbChannel);
  if (auto* f = field(3)) choices.txtPath = *f;
  if (auto* f = field(4)) readInto(*f, choices.cmbOF, counts.cmbOF);
}

WindowChoices choicesOf(const frmMain& w) {
  WindowChoices c;
  c.cmbBR = w.cmbBR->currentIndex();
  c.cmbR = w.cmbR->currentIndex();
  c.cmbChannel = w.cmbChannel->currentIndex();
  c.txtPath = w.txtPath->text().toStdString();
  c.cmbOF = w.cmbOF->currentIndex();
  return c;
}

void applyChoices(frmMain& w, const WindowChoices& c) {
  choose(w.cmbBR, c.cmbBR);
  choose(w.cmbR, c.cmbR);
  choose(w.cmbChannel, c.cmbChannel);
  w.txtPath->setText(QString::fromStdString(c.txtPath));
  choose(w.cmbOF, c.cmbOF);
}

bool saveSetupFile(const frmMain& window, const std::string& path) {
  if (path.empty()) return false;
  return platform::writeFileAtomically(path, formatSetupFile(choicesOf(window)));
}

bool loadSetupFile(frmMain& window, const std::string& path) {
  if (path.empty() || !platform::isRegularFile(path)) return false;
  const std::optional<std::string> bytes =
      platform::readFileBytes(path, shared::kSettingsFileReadLimit);
  if (!bytes) return false;
  // Starts from what the window shows, so any value the file lacks or fails keeps the window's
  // current choice.
  WindowChoices choices = choicesOf(window);
  // The counts come from the live lists, not the defaults of ChoiceCounts.
  const ChoiceCounts counts{window.cmbBR->count(), window.cmbR->count(), window.cmbChannel->count(),
                            window.cmbOF->count()};
  readSetupFile(*bytes, choices, counts);
  applyChoices(window, choices);
  return true;
}
