/*
 * Tests shared::LoadOptions and SaveOptions, which keep the four shared settings in options.ini in
 * the program folder. The fixture points the program folder at a fresh temporary folder and resets
 * the settings before and after each test. Loading splits the file into fields and reads a leading
 * number from each. It rounds the first two to 16 bits and the last two to 32 bits, and keeps the
 * old value of any field that is missing or out of range. Saving replaces the whole file, writes
 * through links, leaves read-only files alone and leaves no other file behind. The values in
 * memory stay unchanged when saving fails.
 */
#include "shared/OptionsFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ProgramFolder.h"
#include "shared/SharedSettings.h"
#include "support/FileModesObeyed.h"
#include "support/FileSizeLimit.h"
#include "support/SettingsSnapshot.h"
#include "support/TempFolder.h"

namespace {

// Directory order is unspecified. The tests compare the result only with one-name lists or check
// names one by one, so order does not matter.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Points the program folder at a fresh folder and starts from the start-up values.
class OptionsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // optionsFilePath is derived from the program folder, so it must be set before any load or
    // save.
    platform::setProgramFolder(dir_.path());
    setAll({0, 0, 0, 0});
  }
  void TearDown() override {
    // Cleared so that no later test resolves options.ini into this test's temporary folder.
    platform::setProgramFolder("");
    setAll({0, 0, 0, 0});
  }
  std::string optionsPath() const { return dir_.file("options.ini"); }

  TempFolder dir_;
};

TEST_F(OptionsFileTest, LivesInTheProgramFolder) {
  EXPECT_EQ(shared::optionsFilePath(), optionsPath());
}

TEST_F(OptionsFileTest, MissingFileMeansReminderOnAndNoCut) {
  shared::LoadOptions();
  EXPECT_EQ(current(), (Settings{0, 0, 0, 0}));

  // The two times are not touched by a missing file.
  setAll({1, 1, 90, 45});
  // The first two settings go back to 0 rather than keeping the 1s that were set.
  shared::LoadOptions();
  EXPECT_EQ(current(), (Settings{0, 0, 90, 45}));
}

TEST_F(OptionsFileTest, AFolderNamedLikeTheFileCountsAsMissing) {
  // A directory at the file's path is treated like no file at all.
  std::filesystem::create_directory(optionsPath());
  setAll({1, 1, 90, 45});
  shared::LoadOptions();
  EXPECT_EQ(current(), (Settings{0, 0, 90, 45}));
}

TEST_F(OptionsFileTest, FourSettingsRoundTripAsFourteenBytes) {
  // The bytes are given with their length, so the saved file must match them exactly, line ends
  // included.
  const std::string example("\x30\x0D\x0A\x31\x0D\x0A\x39\x30\x0D\x0A\x34\x35\x0D\x0A", 14);
  writeWholeFile(optionsPath(), example);
  shared::LoadOptions();
  EXPECT_EQ(current(), (Settings{0, 1, 90, 45}));

  // Removed first, so saving has to create the file rather than overwrite it.
  std::filesystem::remove(optionsPath());
  shared::SaveOptions();
  EXPECT_EQ(readWholeFile(optionsPath()), example);
}

TEST_F(OptionsFileTest, NegativeAndExtremeValuesRoundTrip) {
  const Settings values[] = {
      {0, 0, -5, 0}, {-1, 2, 2147483647, -2147483647 - 1}, {32767, -32768, 0, 1}};
  for (const Settings& written : values) {
    setAll(written);
    shared::SaveOptions();
    // Set to 9s so that a field the load failed to assign would show up as 9.
    setAll({9, 9, 9, 9});
    shared::LoadOptions();
    EXPECT_EQ(current(), written);
  }
  setAll({0, 0, -5, 0});
  shared::SaveOptions();
  EXPECT_EQ(readWholeFile(optionsPath()), "0\r\n0\r\n-5\r\n0\r\n");
}

TEST_F(OptionsFileTest, SavingReplacesTheWholeFileAndKeepsItsPermissions) {
  // The old file is longer and has an extra line. The exact comparison below shows that nothing of
  // it is left after saving.
  writeWholeFile(optionsPath(), "1\r\n1\r\n1000000\r\n1000000\r\nsome old tail\r\n");
  ASSERT_EQ(chmod(optionsPath().c_str(), 0640), 0);
  setAll({1, 0, 3, 4});
  shared::SaveOptions();
  EXPECT_EQ(readWholeFile(optionsPath()), "1\r\n0\r\n3\r\n4\r\n");
  struct stat st {};
  ASSERT_EQ(stat(optionsPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Only options.ini remains, so no temporary file is left beside it.
  EXPECT_EQ(namesIn(dir_.path()), std::vector<std::string>{"options.ini"});
}

// What a file of the given bytes leaves in the settings when they held 11, 12, 13, 14 before.
struct LoadCase {
  std::string name;
  std::string content;
  Settings expected;
};

void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class LoadOptionsContent : public OptionsFileTest, public testing::WithParamInterface<LoadCase> {};

TEST_P(LoadOptionsContent, AssignsEachFieldThatIsThereAndInRange) {
  writeWholeFile(optionsPath(), GetParam().content);
  // With 11 to 14 set beforehand, any field the load leaves alone is visible in the result.
  setAll({11, 12, 13, 14});
  shared::LoadOptions();
  EXPECT_EQ(current(), GetParam().expected);
}

// In HalfThatRoundsOutOfRange, 32767.5 rounds to 32768 and is refused, so the first field stays
// 11, while -32768.5 rounds to -32768 and is kept. In FieldPastTheFirst64KBIsNotRead, the third
// field's 70,000 trailing blanks push the fourth field past the first 65,536 bytes, so it stays
// 14. In LongRunOfZerosInAField, the digit 1 stands at 10^-60001, and e60001 brings it to 1.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadOptionsContent,
    testing::Values(
        LoadCase{"Plain", "1\r\n0\r\n30\r\n60\r\n", {1, 0, 30, 60}},
        LoadCase{"LineFeedsOnly", "1\n1\n2\n3\n", {1, 1, 2, 3}},
        LoadCase{"NoFinalLineEnd", "1\r\n1\r\n2\r\n3", {1, 1, 2, 3}},
        LoadCase{"Rounding", "1.5\r\n2.5\r\n0.5\r\n-1.5\r\n", {2, 2, 0, -2}},
        LoadCase{"BlanksTextAndWords", " 7 \r\nabc\r\nON\r\n1:30\r\n", {7, 0, 0, 1}},
        LoadCase{"QuotedFields", "\"1\"\r\n\"1\"\r\n\"5\"\r\n\"6\"\r\n", {1, 1, 5, 6}},
        LoadCase{"HexAndExponent", "&H1\r\n&O2\r\n2e1\r\n1D2\r\n", {1, 2, 20, 100}},
        LoadCase{"FirstFieldTooLarge", "32768\r\n1\r\n90\r\n45\r\n", {11, 1, 90, 45}},
        LoadCase{"SecondFieldTooSmall", "0\r\n-32769\r\n90\r\n45\r\n", {0, 12, 90, 45}},
        LoadCase{
            "HalfThatRoundsOutOfRange", "32767.5\r\n-32768.5\r\n0\r\n0\r\n", {11, -32768, 0, 0}},
        LoadCase{"ThirdFieldBeyond32Bits", "0\r\n1\r\n2147483648\r\n45\r\n", {0, 1, 13, 45}},
        LoadCase{"FourthFieldBeyond32Bits", "0\r\n1\r\n2\r\n-1e10\r\n", {0, 1, 2, 14}},
        LoadCase{"CommaSplitsALine", "1,2\r\n3\r\n4\r\n", {1, 2, 3, 4}},
        LoadCase{"FieldsPastTheFourthIgnored", "1\r\n1\r\n2\r\n3\r\n99\r\n", {1, 1, 2, 3}},
        LoadCase{"EmptyLinesAreZero", "\r\n\r\n\r\n\r\n", {0, 0, 0, 0}},
        LoadCase{"ShortFileKeepsTheRest", "1\r\n0\r\n", {1, 0, 13, 14}},
        LoadCase{"EmptyFileKeepsAll", "", {11, 12, 13, 14}},
        // Only the first 64 KB are read: the fourth field lies beyond them.
        LoadCase{"FieldPastTheFirst64KBIsNotRead",
                 "1\r\n1\r\n2" + std::string(70'000, ' ') + "\r\n3\r\n",
                 {1, 1, 2, 14}},
        LoadCase{"LongRunOfZerosInAField",
                 "0." + std::string(60'000, '0') + "1e60001\r\n1\r\n2\r\n3\r\n",
                 {1, 1, 2, 3}}),
    [](const testing::TestParamInfo<LoadCase>& info) { return info.param.name; });

// What stands at the program folder's options.ini before saving 1, 0, 3, 4, and where the new
// content must (or must not) land. Links point into a second folder, "elsewhere", which also holds
// link.ini, a link to real.ini there.
struct SaveCase {
  std::string name;
  std::string linkTo;  // "" for a regular options.ini; a leading "/" stands for the test folder
  bool readOnly;       // the file that would be replaced has mode 0444
  std::string target;  // the file, below the test folder, that the save writes or keeps
  bool written;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveOptionsOver : public OptionsFileTest, public testing::WithParamInterface<SaveCase> {};

TEST_P(SaveOptionsOver, WritesThroughLinksAndLeavesReadOnlyFilesAlone) {
  const SaveCase& c = GetParam();
  const std::string old = "1\r\n1\r\n90\r\n45\r\n";
  const std::string program = dir_.file("program");
  const std::string elsewhere = dir_.file("elsewhere");
  const std::string link = program + "/options.ini";
  const std::string target = dir_.file(c.target);
  std::filesystem::create_directory(program);
  std::filesystem::create_directory(elsewhere);
  // A relative link inside elsewhere, used by the LinkToALink case to build a chain of two links.
  ASSERT_EQ(symlink("real.ini", (elsewhere + "/link.ini").c_str()), 0);
  platform::setProgramFolder(program);
  // The new.ini cases start with no file, so the save must create the target through a link that
  // points at nothing yet.
  if (!c.target.ends_with("new.ini")) writeWholeFile(target, old);
  if (c.readOnly) ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  if (!c.linkTo.empty()) {
    // A leading "/" is expanded into an absolute path below the test folder. Other link texts stay
    // relative to the program folder.
    const std::string text = c.linkTo.front() == '/' ? dir_.path() + c.linkTo : c.linkTo;
    ASSERT_EQ(symlink(text.c_str(), link.c_str()), 0);
  }

  setAll({1, 0, 3, 4});
  {
    FileModesObeyed modes;  // as root, a mode of 0444 binds only without this capability
    ASSERT_TRUE(modes.ok());
    shared::SaveOptions();
  }
  EXPECT_EQ(readWholeFile(target), c.written ? "1\r\n0\r\n3\r\n4\r\n" : old);
  EXPECT_EQ(current(), (Settings{1, 0, 3, 4})) << "the settings in memory keep their new values";
  // Writing through the link must not replace the link itself with a regular file.
  EXPECT_EQ(std::filesystem::is_symlink(link), !c.linkTo.empty()) << "a link stays a link";
  struct stat st {};
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  if (c.readOnly) EXPECT_EQ(st.st_mode & 07777, 0444u);
  // No temporary file is left in either folder.
  EXPECT_EQ(namesIn(program), std::vector<std::string>{"options.ini"});
  // Which files sit in elsewhere differs from case to case, so there the only check is that no
  // name starts with a dot.
  for (const std::string& name : namesIn(elsewhere)) EXPECT_NE(name.front(), '.') << name;
}

// In LinkToALink, options.ini points at link.ini, which points at real.ini, so the new content
// lands in real.ini. In the read-only cases the old content and the 0444 mode both stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveOptionsOver,
    testing::Values(
        SaveCase{"RegularFile", "", false, "program/options.ini", true},
        SaveCase{"ReadOnlyFile", "", true, "program/options.ini", false},
        SaveCase{"LinkByFullPath", "/elsewhere/real.ini", false, "elsewhere/real.ini", true},
        SaveCase{"RelativeLink", "../elsewhere/real.ini", false, "elsewhere/real.ini", true},
        SaveCase{"LinkToALink", "../elsewhere/link.ini", false, "elsewhere/real.ini", true},
        SaveCase{"LinkToNothingYet", "../elsewhere/new.ini", false, "elsewhere/new.ini", true},
        SaveCase{"LinkToAReadOnlyFile", "../elsewhere/real.ini", true, "elsewhere/real.ini",
                 false}),
    [](const testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

TEST_F(OptionsFileTest, AProgramFolderThatCannotExistFailsSilently) {
  // A folder below a regular file cannot be created or written, not even by root.
  writeWholeFile(dir_.file("plain"), "x");
  platform::setProgramFolder(dir_.file("plain") + "/program");
  setAll({1, 1, 90, 45});
  // Saving fails here, yet the values in memory stay as they were set.
  shared::SaveOptions();
  EXPECT_EQ(current(), (Settings{1, 1, 90, 45}));
  EXPECT_EQ(readWholeFile(dir_.file("plain")), "x");
  // Nothing was created in the test folder besides the regular file.
  EXPECT_EQ(namesIn(dir_.path()), std::vector<std::string>{"plain"});
}

TEST_F(OptionsFileTest, AFailedWriteLeavesTheOldFileWholeAndTheNewValuesInMemory) {
  const std::string old = "1\r\n0\r\n0\r\n0\r\n";
  writeWholeFile(optionsPath(), old);
  // The new content is 24 bytes, far beyond the 6-byte limit below, so the write cannot complete.
  setAll({0, 1, 1234567, 7654321});
  {
    FileSizeLimit limit(6);  // room for part of the new content only
    ASSERT_TRUE(limit.ok());
    shared::SaveOptions();
  }
  // The old content is intact and no partial file remains, so a failed save must not have touched
  // options.ini.
  EXPECT_EQ(readWholeFile(optionsPath()), old);
  EXPECT_EQ(namesIn(dir_.path()), std::vector<std::string>{"options.ini"});
  EXPECT_EQ(current(), (Settings{0, 1, 1234567, 7654321}));

  // The next start of the program finds the old values.
  setAll({0, 0, 0, 0});
  shared::LoadOptions();
  // Loading reads back the old 1, 0, 0, 0, not the values from the failed save.
  EXPECT_EQ(current(), (Settings{1, 0, 0, 0}));
}

}  // namespace
