// setup.ini: its bytes, how its values are read back, and a failed write.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QComboBox>
#include <QLineEdit>
#include <csignal>
#include <filesystem>

#include "mainwindow/SetupFile.h"
#include "mainwindow/frmMain.h"
#include "support/FileModesObeyed.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace {}  // namespace

// Prints the fields in the order the file's lines hold them, so a failing comparison reads like
// the file.
void PrintTo(const WindowChoices& c, std::ostream* os) {
  *os << "{" << c.cmbBR << ", " << c.cmbR << ", " << c.cmbChannel << ", \"" << c.txtPath << "\", "
      << c.cmbOF << "}";
}

namespace {

// The choices start-up gives before it reads the file.
WindowChoices defaults() { return {7, 1, 1, "/prog/output", 0}; }

// Every value is quoted on its own CRLF line. The second case shows that -1 and an empty folder
// are written as they stand.
TEST(SetupFileFormat, DefaultsGiveFiveQuotedLinesWithCrLf) {
  EXPECT_EQ(formatSetupFile(defaults()),
            "\"7\"\r\n\"1\"\r\n\"1\"\r\n\"/prog/output\"\r\n\"0\"\r\n");
  EXPECT_EQ(formatSetupFile({-1, 0, -1, "", 8}), "\"-1\"\r\n\"0\"\r\n\"-1\"\r\n\"\"\r\n\"8\"\r\n");
  // The folder is written unchanged, quotes and commas included.
  EXPECT_EQ(formatSetupFile({1, 2, 0, "/a \"b\",c", 3}),
            "\"1\"\r\n\"2\"\r\n\"0\"\r\n\"/a \"b\",c\"\r\n\"3\"\r\n");
}

struct ReadCase {
  const char* what;
  const char* text;
  WindowChoices expected;
};

// The case's description is printed, so failures name the case.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class SetupFileRead : public testing::TestWithParam<ReadCase> {};

// Starting from defaults() shows which values were rejected: those fields keep their default.
TEST_P(SetupFileRead, AppliesEachGoodValueAndKeepsTheRest) {
  WindowChoices choices = defaults();
  readSetupFile(GetParam().text, choices);
  EXPECT_EQ(choices, GetParam().expected) << GetParam().what;
}

// Each field has its own range. For example, in the "-2 names no position" case, -2 for the bit
// rate, 8 for the rate, 2 for the channel and 9 for the format are all rejected, so every position
// stays at its default while the folder applies.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupFileRead,
    testing::Values(
        ReadCase{"all values",
                 "\"3\"\r\n\"2\"\r\n\"0\"\r\n\"/music/out\"\r\n\"4\"\r\n",
                 {3, 2, 0, "/music/out", 4}},
        ReadCase{"a comma in the folder",
                 "\"3\"\r\n\"2\"\r\n\"0\"\r\n\"/a,b/c\"\r\n\"4\"\r\n",
                 {3, 2, 0, "/a,b/c", 4}},
        ReadCase{"a double quote ends the folder",
                 "\"3\"\r\n\"2\"\r\n\"0\"\r\n\"/a\"b/c\"\r\n\"4\"\r\n",
                 {3, 2, 0, "/a", 4}},
        ReadCase{"blanks in the folder are kept",
                 "\"3\"\r\n\"2\"\r\n\"0\"\r\n\" /x y \"\r\n\"4\"\r\n",
                 {3, 2, 0, " /x y ", 4}},
        ReadCase{"15 names no bit rate",
                 "\"15\"\r\n\"2\"\r\n\"0\"\r\n\"/o\"\r\n\"4\"\r\n",
                 {7, 2, 0, "/o", 4}},
        ReadCase{"12 names no bit rate",
                 "\"12\"\r\n\"2\"\r\n\"0\"\r\n\"/o\"\r\n\"4\"\r\n",
                 {7, 2, 0, "/o", 4}},
        ReadCase{"7.5 rounds to 8",
                 "\"7.5\"\r\n\"1\"\r\n\"1\"\r\n\"/o\"\r\n\"0\"\r\n",
                 {8, 1, 1, "/o", 0}},
        ReadCase{"6.5 rounds to 6",
                 "\"6.5\"\r\n\"1\"\r\n\"1\"\r\n\"/o\"\r\n\"0\"\r\n",
                 {6, 1, 1, "/o", 0}},
        ReadCase{"-1 chooses nothing",
                 "\"-1\"\r\n\"-1\"\r\n\"-1\"\r\n\"/o\"\r\n\"-1\"\r\n",
                 {-1, -1, -1, "/o", -1}},
        ReadCase{"-2 names no position",
                 "\"-2\"\r\n\"8\"\r\n\"2\"\r\n\"/o\"\r\n\"9\"\r\n",
                 {7, 1, 1, "/o", 0}},
        ReadCase{"text is no number",
                 "\"abc\"\r\n\"\"\r\n\"1x\"\r\n\"/o\"\r\n\"ON\"\r\n",
                 {7, 1, 1, "/o", 0}},
        ReadCase{"beyond 16 bits",
                 "\"40000\"\r\n\"-32769\"\r\n\"0\"\r\n\"/o\"\r\n\"2\"\r\n",
                 {7, 1, 0, "/o", 2}},
        ReadCase{"blanks around numbers",
                 "\" 5 \"\r\n\"\t3\"\r\n\"0 \"\r\n\"/o\"\r\n\" 2\"\r\n",
                 {5, 3, 0, "/o", 2}},
        ReadCase{
            "an empty folder", "\"7\"\r\n\"1\"\r\n\"1\"\r\n\"\"\r\n\"0\"\r\n", {7, 1, 1, "", 0}},
        ReadCase{"values without quotes",
                 "3\r\n2\r\n0\r\n/music/out\r\n4\r\n",
                 {3, 2, 0, "/music/out", 4}},
        ReadCase{"values on one line", "3,2,0,/music/out,4\r\n", {3, 2, 0, "/music/out", 4}},
        ReadCase{"a short file", "\"3\"\r\n\"2\"\r\n", {3, 2, 1, "/prog/output", 0}},
        ReadCase{"an empty file", "", defaults()},
        ReadCase{"more than five values",
                 "\"3\"\r\n\"2\"\r\n\"0\"\r\n\"/o\"\r\n\"4\"\r\n\"5\"\r\n",
                 {3, 2, 0, "/o", 4}},
        ReadCase{"line feeds alone", "\"3\"\n\"2\"\n\"0\"\n\"/o\"\n\"4\"\n", {3, 2, 0, "/o", 4}}),
    [](const testing::TestParamInfo<ReadCase>& info) {
      // Test names allow only letters, digits and underscores, so "7.5 rounds to 8" becomes
      // "7_5_rounds_to_8".
      std::string name;
      for (const char* c = info.param.what; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// Halves round to even: 7.5 gives 8, 6.5 gives 6 and -0.5 gives 0. A sign and an exponent are
// accepted. Trailing text, inner blanks and the "&H" prefix are rejected. The 16-bit range is
// checked after rounding, so 32767.5 rounds to 32768 and fails.
TEST(SetupFilePosition, ReadsWholeNumbersWithHalvesToEven) {
  struct Case {
    const char* text;
    std::optional<int16_t> expected;
  } cases[] = {
      {"7", 7},
      {" 7 ", 7},
      {"7.5", 8},
      {"6.5", 6},
      {"-1", -1},
      {"-0.5", 0},
      {"+3", 3},
      {"1e1", 10},
      {"32767", 32767},
      {"-32768", -32768},
      {"32767.5", std::nullopt},
      {"32768", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"7x", std::nullopt},
      {".", std::nullopt},
      {"1 2", std::nullopt},
      {"&H10", std::nullopt},
  };
  // Quotes around the text make leading and trailing blanks visible in a failure.
  for (const auto& c : cases) EXPECT_EQ(readPosition(c.text), c.expected) << '"' << c.text << '"';
}

class SetupFileWindow : public testing::Test {
 protected:
  // Matches defaults(), so window tests start from the same choices the format tests use.
  static void setDefaults(frmMain& w) {
    w.cmbBR->setCurrentIndex(7);
    w.cmbR->setCurrentIndex(1);
    w.cmbChannel->setCurrentIndex(1);
    w.txtPath->setText("/prog/output");
    w.cmbOF->setCurrentIndex(0);
  }
  TempFolder folder;
  std::string path = folder.file("setup.ini");
};

// Saving again after loading must give the same bytes, so nothing is lost or added in either
// direction. Positions 7, 1, 1 and 0 show as 128, 44100, Stereo and MP3.
TEST_F(SetupFileWindow, DefaultsRoundTripByteForByte) {
  frmMain first;
  setDefaults(first);
  ASSERT_TRUE(saveSetupFile(first, path));
  const std::string bytes = readWholeFile(path);
  EXPECT_EQ(bytes, "\"7\"\r\n\"1\"\r\n\"1\"\r\n\"/prog/output\"\r\n\"0\"\r\n");

  frmMain second;
  ASSERT_TRUE(loadSetupFile(second, path));
  EXPECT_EQ(second.cmbBR->currentText(), "128");
  EXPECT_EQ(second.cmbR->currentText(), "44100");
  EXPECT_EQ(second.cmbChannel->currentText(), "Stereo");
  EXPECT_EQ(second.cmbOF->currentText(), "MP3");
  EXPECT_EQ(second.txtPath->text(), "/prog/output");
  ASSERT_TRUE(saveSetupFile(second, path));
  EXPECT_EQ(readWholeFile(path), bytes);
}

// A rate of -1 survives the round trip as no choice. The folder's comma does not split the value,
// because the value is quoted.
TEST_F(SetupFileWindow, ChosenValuesAndNonAsciiFoldersRoundTrip) {
  frmMain first;
  first.cmbBR->setCurrentIndex(11);
  first.cmbR->setCurrentIndex(-1);
  first.cmbChannel->setCurrentIndex(0);
  first.txtPath->setText(QString::fromUtf8("/home/zoë/Musik, neu"));
  first.cmbOF->setCurrentIndex(8);
  ASSERT_TRUE(saveSetupFile(first, path));
  frmMain second;
  setDefaults(second);
  ASSERT_TRUE(loadSetupFile(second, path));
  EXPECT_EQ(second.cmbBR->currentText(), "320");
  EXPECT_EQ(second.cmbR->currentIndex(), -1);
  EXPECT_EQ(second.cmbR->currentText(), "") << "-1 shows no choice";
  EXPECT_EQ(second.cmbChannel->currentText(), "Mono");
  EXPECT_EQ(second.txtPath->text(), QString::fromUtf8("/home/zoë/Musik, neu"));
  EXPECT_EQ(second.cmbOF->currentText(), "MPG");
}

// A bit rate of 15 is rejected on its own, while the other four values still apply.
TEST_F(SetupFileWindow, ABadBitRateKeepsItsPositionWhileTheOthersApply) {
  writeWholeFile(path, "\"15\"\r\n\"3\"\r\n\"0\"\r\n\"/elsewhere\"\r\n\"2\"\r\n");
  frmMain window;
  setDefaults(window);
  ASSERT_TRUE(loadSetupFile(window, path));
  EXPECT_EQ(window.cmbBR->currentIndex(), 7);
  EXPECT_EQ(window.cmbR->currentIndex(), 3);
  EXPECT_EQ(window.cmbChannel->currentIndex(), 0);
  EXPECT_EQ(window.txtPath->text(), "/elsewhere");
  EXPECT_EQ(window.cmbOF->currentIndex(), 2);
}

TEST_F(SetupFileWindow, AnEmptyFolderValueEmptiesTheBox) {
  writeWholeFile(path, "\"7\"\r\n\"1\"\r\n\"1\"\r\n\"\"\r\n\"0\"\r\n");
  frmMain window;
  setDefaults(window);
  ASSERT_TRUE(loadSetupFile(window, path));
  EXPECT_EQ(window.txtPath->text(), "");
}

// With the closing quote beyond what is read, the folder swallows the rest of the buffer. The
// format is never reached and keeps its position 0, while values before the folder apply.
TEST_F(SetupFileWindow, OnlyTheFirst64KBAreRead) {
  // The folder's closing quote and the format lie past 64 KB: the folder runs to the end of
  // what is read and the format keeps its position.
  writeWholeFile(path,
                 "\"3\"\r\n\"2\"\r\n\"0\"\r\n\"" + std::string(70'000, 'a') + "\"\r\n\"4\"\r\n");
  frmMain window;
  setDefaults(window);
  ASSERT_TRUE(loadSetupFile(window, path));
  EXPECT_EQ(window.cmbBR->currentIndex(), 3);
  EXPECT_EQ(window.cmbChannel->currentIndex(), 0);
  EXPECT_TRUE(window.txtPath->text().startsWith("aaa"));
  EXPECT_EQ(window.cmbOF->currentIndex(), 0);
}

// The link is written through to its target and stays a link. For a read-only target the save
// reports failure and the old bytes stay in place. The loop rewrites the target and its mode for
// each case.
TEST_F(SetupFileWindow, ALinkIsWrittenThroughAndAReadOnlyFileIsKept) {
  const std::string old = "\"3\"\r\n\"2\"\r\n\"0\"\r\n\"/the/old/folder\"\r\n\"4\"\r\n";
  const std::string fresh = "\"7\"\r\n\"1\"\r\n\"1\"\r\n\"/prog/output\"\r\n\"0\"\r\n";
  const std::string program = folder.file("program");
  const std::string link = program + "/setup.ini";
  const std::string target = folder.file("real.ini");
  std::filesystem::create_directory(program);
  ASSERT_EQ(symlink("../real.ini", link.c_str()), 0);
  frmMain window;
  setDefaults(window);
  struct Case {
    const char* what;
    mode_t mode;
    bool written;
  } cases[] = {{"a link to a writable file", 0644, true},
               {"a link to a read-only file", 0444, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeWholeFile(target, old);
    ASSERT_EQ(chmod(target.c_str(), c.mode), 0);
    FileModesObeyed modes;  // as root, a mode of 0444 binds only without this capability
    ASSERT_TRUE(modes.ok());
    EXPECT_EQ(saveSetupFile(window, link), c.written);
    EXPECT_EQ(readWholeFile(target), c.written ? fresh : old);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
  }
}

TEST_F(SetupFileWindow, NoFileChangesNothing) {
  frmMain window;
  setDefaults(window);
  // A missing file and a folder both fail the load, and neither changes any control.
  EXPECT_FALSE(loadSetupFile(window, folder.file("missing.ini")));
  EXPECT_FALSE(loadSetupFile(window, folder.path()));  // a folder is no file
  EXPECT_EQ(window.cmbBR->currentIndex(), 7);
  EXPECT_EQ(window.txtPath->text(), "/prog/output");
}

TEST_F(SetupFileWindow, AFolderThatCannotExistFailsTheWrite) {
  writeWholeFile(folder.file("plain"), "x");
  frmMain window;
  setDefaults(window);
  // A regular file stands where the folder should be, so the path cannot be created and the save
  // fails.
  EXPECT_FALSE(saveSetupFile(window, folder.file("plain") + "/setup.ini"));
}

TEST_F(SetupFileWindow, AFailedWriteLeavesTheOldFileWhole) {
  const std::string old = "\"3\"\r\n\"2\"\r\n\"0\"\r\n\"/the/old/folder\"\r\n\"4\"\r\n";
  writeWholeFile(path, old);
  frmMain window;
  setDefaults(window);
  bool written = true;
  {
    // The limit is in force only inside this block, so the file is read back after it is lifted.
    // The new content is longer than 8 bytes.
    FileSizeLimit limit(8);
    ASSERT_TRUE(limit.ok());
    written = saveSetupFile(window, path);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(readWholeFile(path), old);
  // Nothing half-written is left beside it.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    (void)entry;
    ++entries;
  }
  // The single entry is setup.ini itself.
  EXPECT_EQ(entries, 1);
}

}  // namespace
