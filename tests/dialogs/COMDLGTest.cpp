/*
 * Checks OpenFileDialog, FilterList and TrimSpaces against the fake system dialogs. The fixture
 * makes program, music and empty folders and a one-byte music/song.flac, and names the program
 * folder so an unusable start folder can fall back to it. Unlike the dialog object, OpenFileDialog
 * hands over NUL-filled 256-byte buffers, filter index 1 and an empty default extension, returns
 * the chosen path as text, and passes the caller's flags through unchanged, so the current
 * directory moves only when kOfnNoChangeDir is left out.
 */
#include "dialogs/COMDLG.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>
#include <filesystem>

#include "FakeSystemDialogs.h"
#include "platform/ProgramFolder.h"
#include "support/TempFolder.h"

namespace {

using std::string_literals::operator""s;

QString q(const std::string& s) { return QString::fromStdString(s); }

// The flags the program itself passes: long names, and leave the current directory alone.
constexpr uint32_t kProgramFlags = platform::kOfnLongNames | platform::kOfnNoChangeDir;

class OpenFileDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    startDir_ = QDir::currentPath();
    std::filesystem::create_directories(temp.file("program"));
    std::filesystem::create_directories(temp.file("music"));
    std::filesystem::create_directories(temp.file("empty"));
    writeWholeFile(temp.file("music/song.flac"), "x");
    // OpenFileDialog falls back to this folder when the start folder cannot be used; TearDown
    // clears it so no test carries it into the next.
    platform::setProgramFolder(temp.file("program"));
  }
  void TearDown() override {
    platform::setProgramFolder("");
    QDir::setCurrent(startDir_);
  }

  // The start folder the dialog is given for `startFolder`.
  std::string startFolderGiven(const std::string& startFolder) {
    // Cleared first so only this call's record is read; the two markers tell a missing dialog
    // apart from a record with no start folder.
    fake.opened.clear();
    OpenFileDialog(nullptr, "Open Files", q(startFolder), "*.*|*.*", kProgramFlags);
    return fake.opened.empty() ? "<no dialog>" : fake.opened[0].initialDir.value_or("<none>");
  }

  TempFolder temp;
  FakeSystemDialogs fake;

 private:
  QString startDir_;
};

TEST_F(OpenFileDialogTest, StartFolderRule) {
  const std::string program = temp.file("program");
  const std::string music = temp.file("music");
  struct Case {
    std::string given;
    std::string expected;
  };
  // A usable folder is handed over with exactly one trailing "/"; a blank, a file or a missing
  // path falls back to the program folder, given without a slash.
  const std::vector<Case> cases = {
      {"", program},
      {"   ", program},
      {music, music + "/"},
      {music + "/", music + "/"},                      // no second "/"
      {temp.file("empty"), temp.file("empty") + "/"},  // its "." entry counts
      {"/", "/"},
      {music + "/song.flac", program},  // a file lists nothing
      {temp.file("missing"), program},
      {" " + music, program},  // blanks stay part of the folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("start folder '" + c.given + "'");
    EXPECT_EQ(startFolderGiven(c.given), c.expected);
  }
}

TEST_F(OpenFileDialogTest, HandsOverTheRecordOfTheCall) {
  QWidget owner;
  OpenFileDialog(&owner, "Open Files", "", "*.*|*.*", kProgramFlags);

  ASSERT_EQ(fake.opened.size(), 1u);
  const auto& r = fake.opened[0];
  EXPECT_EQ(r.owner, &owner);
  EXPECT_EQ(r.filter, "*.*\0*.*\0\0"s);
  // The first filter pair is preselected as index 1, where the dialog object passes 0.
  EXPECT_EQ(r.filterIndex, 1u);
  // No starting name: the 256-byte buffer is all NULs while maxFile says 255, one less; the title
  // buffer's 256 matches its size.
  EXPECT_EQ(r.file, std::string(256, '\0'));
  EXPECT_EQ(r.maxFile, 255u);
  EXPECT_EQ(r.fileTitle, std::string(256, '\0'));
  EXPECT_EQ(r.maxFileTitle, 256u);
  EXPECT_EQ(r.initialDir, temp.file("program"));
  EXPECT_EQ(r.title, "Open Files");
  EXPECT_EQ(r.defExt, "");  // an empty text, not none
  // 0x200008 is kProgramFlags itself, passed through as the next test shows for all bits set.
  EXPECT_EQ(r.flags, 0x200008u);
}

TEST_F(OpenFileDialogTest, FlagsAndTitlePassUnchanged) {
  OpenFileDialog(nullptr, "", "", "", 0xFFFFFFFFu);
  ASSERT_EQ(fake.opened.size(), 1u);
  EXPECT_EQ(fake.opened[0].flags, 0xFFFFFFFFu);
  EXPECT_EQ(fake.opened[0].title, "");
}

TEST_F(OpenFileDialogTest, FilterListFromPipePieces) {
  struct Case {
    const char* filter;
    std::string list;
  };
  // An empty or blank filter becomes "*.*|*.*"; anything else is split at each "|" exactly, with
  // one more NUL at the end.
  const std::vector<Case> cases = {
      {"*.*|*.*", "*.*\0*.*\0\0"s},
      {"", "*.*\0*.*\0\0"s},
      {"   ", "*.*\0*.*\0\0"s},
      {"FLAC Files(*.flac)|*.flac|All(*.*)|*.*", "FLAC Files(*.flac)\0*.flac\0All(*.*)\0*.*\0\0"s},
      {"odd|count|pieces", "odd\0count\0pieces\0\0"s},  // nothing checks the pairs
      {"a||b", "a\0\0b\0\0"s},                          // an empty piece counts
      {" a |b", " a \0b\0\0"s},                         // pieces keep their blanks
      {"Musik (ä)|*.flac", "Musik (\xc3\xa4)\0*.flac\0\0"s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(FilterList(QString::fromUtf8(c.filter)), c.list);
  }
  // The record gets the same list FilterList builds, three pieces with no pairing check.
  OpenFileDialog(nullptr, "t", "", "a|b|c", 0);
  ASSERT_EQ(fake.opened.size(), 1u);
  EXPECT_EQ(fake.opened[0].filter, "a\0b\0c\0\0"s);
}

TEST_F(OpenFileDialogTest, ReturnsTheChosenPathOrEmptyText) {
  const std::string chosen = temp.file("music/song.flac");
  fake.choices = {chosen};
  const QString result = OpenFileDialog(nullptr, "Open Files", "", "*.*|*.*", kProgramFlags);
  // The result ends at the path's NUL, with none of the buffer's remaining bytes after it; with an
  // empty queue the fake cancels and the result is empty text.
  EXPECT_EQ(result, q(chosen));  // nothing after the path
  EXPECT_EQ(result.size(), qsizetype(chosen.size()));

  EXPECT_EQ(OpenFileDialog(nullptr, "Open Files", "", "*.*|*.*", kProgramFlags), QString(""));
}

TEST_F(OpenFileDialogTest, PathOf254BytesIsReturnedAndLongerOnesGiveEmptyText) {
  // 254 bytes plus the NUL fill the 255 that maxFile allows; a 255-byte choice is refused and the
  // call returns empty text.
  const std::string fits = "/" + std::string(253, 'p');
  fake.choices = {fits, fits + "q"};
  EXPECT_EQ(OpenFileDialog(nullptr, "t", "", "", kProgramFlags), q(fits));
  EXPECT_EQ(OpenFileDialog(nullptr, "t", "", "", kProgramFlags), QString(""));
}

TEST_F(OpenFileDialogTest, CurrentDirectoryMovesOnlyWithoutNoChangeDir) {
  const QString before = QDir::currentPath();
  fake.choices = {temp.file("music/song.flac"), temp.file("music/song.flac")};

  // Both calls choose the same file: with kOfnNoChangeDir the directory stays, and with
  // kOfnLongNames alone it moves to the file's folder, music.
  OpenFileDialog(nullptr, "t", "", "", kProgramFlags);
  EXPECT_EQ(QDir::currentPath(), before);

  OpenFileDialog(nullptr, "t", "", "", platform::kOfnLongNames);
  EXPECT_EQ(QDir::currentPath(), q(temp.file("music")));
}

// Only spaces count as blanks: tabs at the ends are kept.
TEST(TrimSpaces, RemovesOnlyBlanksAtTheEnds) {
  EXPECT_EQ(TrimSpaces("  a b  "), "a b");
  EXPECT_EQ(TrimSpaces("   "), "");
  EXPECT_EQ(TrimSpaces("\ta\t"), "\ta\t");
}

}  // namespace
