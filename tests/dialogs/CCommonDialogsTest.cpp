/*
 * Checks the dialog object's open-file path against the fake system dialogs that the fixture
 * installs. ShowOpen hands a record to the fake, which logs it in `opened` and answers from its
 * `choices` queue or cancels. Text and number properties are first checked as plain stores. The
 * tests then trace what goes into the record (padded name buffers, NUL-separated filter, start
 * folder, flags) and what a confirmed choice writes back into FileName, FileTitle, Path and the
 * current directory. Each test starts inside a temporary folder that holds music/album.
 */
#include "dialogs/CCommonDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "FakeSystemDialogs.h"
#include "support/TempFolder.h"

namespace {

using std::string_literals::operator""s;

// Turns a test's byte string into the Qt text the dialog object takes, reading it as UTF-8.
QString q(const std::string& s) { return QString::fromStdString(s); }

// Every test may move the current directory (a confirmed open dialog does); put it back.
class CCommonDialogsTest : public testing::Test {
 protected:
  // The start directory is saved before it is changed, so TearDown can go back there even when the
  // assertion below stops SetUp.
  void SetUp() override {
    startDir_ = QDir::currentPath();
    std::filesystem::create_directories(temp.file("music/album"));
    ASSERT_TRUE(QDir::setCurrent(q(temp.path())));
  }
  void TearDown() override { QDir::setCurrent(startDir_); }

  std::string currentDir() const { return QDir::currentPath().toStdString(); }

  TempFolder temp;
  // Built before cd and destroyed after it, so the dialog object never opens a dialog without the
  // fake installed.
  FakeSystemDialogs fake;
  CCommonDialogs cd;

 private:
  QString startDir_;
};

// One text property as a setter and getter pair, and whether its stored text is cut at the first
// NUL.
struct TextProperty {
  const char* name;
  std::function<void(CCommonDialogs&, const QString&)> set;
  std::function<QString(const CCommonDialogs&)> get;
  bool stopsAtNul;
};

TEST_F(CCommonDialogsTest, TextPropertiesStopAtTheFirstNulOnlyWhereTheyShould) {
  const std::vector<TextProperty> properties = {
      {"Title", &CCommonDialogs::setTitle, &CCommonDialogs::Title, true},
      {"Path", &CCommonDialogs::setPath, &CCommonDialogs::Path, true},
      {"FileTitle", &CCommonDialogs::setFileTitle, &CCommonDialogs::FileTitle, true},
      {"FileName", &CCommonDialogs::setFileName, &CCommonDialogs::FileName, true},
      {"FontName", &CCommonDialogs::setFontName, &CCommonDialogs::FontName, false},
      {"DefExt", &CCommonDialogs::setDefExt, &CCommonDialogs::DefExt, false},
      {"Filter", &CCommonDialogs::setFilter, &CCommonDialogs::Filter, false},
  };
  // Built from a std::string literal so the NUL and the text after it survive; a plain literal
  // would end at the NUL.
  const QString withNul = q("before\0after"s);
  for (const auto& p : properties) {
    SCOPED_TRACE(p.name);
    CCommonDialogs object;
    EXPECT_EQ(p.get(object), QString());
    p.set(object, QStringLiteral("plain text"));
    EXPECT_EQ(p.get(object), QStringLiteral("plain text"));
    p.set(object, withNul);
    // Title, Path, FileTitle and FileName keep only "before"; FontName, DefExt and Filter keep all
    // 12 characters.
    EXPECT_EQ(p.get(object), p.stopsAtNul ? QStringLiteral("before") : withNul);
  }
}

TEST_F(CCommonDialogsTest, NumbersAndFlagsKeepWhatIsStored) {
  // A new object starts with all numbers zero and all flags false; -1 and -32768 show that the
  // setters store negative extremes unchanged.
  EXPECT_EQ(cd.Color(), 0);
  EXPECT_EQ(cd.FontSize(), 0);
  EXPECT_FALSE(cd.FontBold() || cd.FontItalic() || cd.FontUnderline());
  cd.setColor(-1);
  cd.setFontSize(-32768);
  cd.setFontBold(true);
  cd.setFontItalic(true);
  cd.setFontUnderline(true);
  EXPECT_EQ(cd.Color(), -1);
  EXPECT_EQ(cd.FontSize(), -32768);
  EXPECT_TRUE(cd.FontBold() && cd.FontItalic() && cd.FontUnderline());
}

TEST_F(CCommonDialogsTest, ShowOpenHandsOverTheOpenRecord) {
  QWidget owner;
  cd.Init(&owner);
  cd.setFilter(QStringLiteral("*.*|*.*"));
  cd.setTitle(QStringLiteral("Open Files"));
  cd.setFileName(QStringLiteral("song.flac"));
  cd.setPath(q(temp.file("music")));  // not the start folder
  // The record's initialDir follows the current directory (music/album), not Path (music).
  ASSERT_TRUE(QDir::setCurrent(q(temp.file("music/album"))));

  EXPECT_FALSE(cd.ShowOpen());

  ASSERT_EQ(fake.opened.size(), 1u);
  const auto& r = fake.opened[0];
  EXPECT_EQ(r.owner, &owner);
  // Each "|" becomes a NUL and one more NUL ends the list, so "*.*|*.*" gives two pieces and a
  // double NUL.
  EXPECT_EQ(r.filter, "*.*\0*.*\0\0"s);
  EXPECT_EQ(r.filterIndex, 0u);
  // The name buffer is 261 bytes: the name, blanks up to 260 bytes, then a NUL; "song.flac" is 9
  // bytes, so 251 blanks follow.
  EXPECT_EQ(r.file, "song.flac" + std::string(251, ' ') + '\0');
  EXPECT_EQ(r.maxFile, 261u);
  EXPECT_EQ(r.fileTitle, std::string(260, ' ') + '\0');
  EXPECT_EQ(r.maxFileTitle, 261u);
  EXPECT_EQ(r.initialDir, temp.file("music/album"));
  EXPECT_EQ(r.title, "Open Files");
  EXPECT_EQ(r.defExt, std::nullopt);
  // 0x201004 is long names, file must exist and hide read-only together; kOfnNoChangeDir is
  // absent, which is why confirmed choices below move the current directory.
  EXPECT_EQ(r.flags, 0x201004u);
  EXPECT_EQ(r.flags,
            platform::kOfnLongNames | platform::kOfnFileMustExist | platform::kOfnHideReadOnly);
}

TEST_F(CCommonDialogsTest, ShowOpenWithoutTitleFilterOrOwnerGivesNoneOfThem) {
  EXPECT_FALSE(cd.ShowOpen());
  ASSERT_EQ(fake.opened.size(), 1u);
  const auto& r = fake.opened[0];
  EXPECT_EQ(r.owner, nullptr);
  EXPECT_EQ(r.title, std::nullopt);  // the toolkit's own title
  EXPECT_EQ(r.filter, "\0\0"s);      // an empty list
  EXPECT_EQ(r.file, std::string(260, ' ') + '\0');

  // An empty title set on purpose passes as "", unlike no title at all; a trailing lone piece such
  // as "Odd" is kept, not dropped.
  cd.setTitle(QStringLiteral(""));
  cd.setDefExt(QStringLiteral("flac"));
  cd.setFilter(QStringLiteral("FLAC Files(*.flac)|*.flac|Odd"));
  EXPECT_FALSE(cd.ShowOpen());
  ASSERT_EQ(fake.opened.size(), 2u);
  EXPECT_EQ(fake.opened[1].title, "");
  EXPECT_EQ(fake.opened[1].defExt, "flac");
  EXPECT_EQ(fake.opened[1].filter, "FLAC Files(*.flac)\0*.flac\0Odd\0\0"s);
}

// The owner is destroyed after Init and the record then shows no owner, not the deleted address.
TEST_F(CCommonDialogsTest, OwnerIsReadWhenTheDialogOpens) {
  auto owner = std::make_unique<QWidget>();
  cd.Init(owner.get());
  owner.reset();
  cd.ShowOpen();
  ASSERT_EQ(fake.opened.size(), 1u);
  EXPECT_EQ(fake.opened[0].owner, nullptr);
}

// A confirmed choice fills FileName with the whole path, FileTitle with the part after the last
// slash and Path with the part before it, and makes that folder current.
TEST_F(CCommonDialogsTest, ConfirmedShowOpenDescribesTheFileAndMovesTheCurrentDirectory) {
  const std::string chosen = temp.file("music/album/track 01.flac");
  fake.choices = {chosen};

  EXPECT_TRUE(cd.ShowOpen());

  EXPECT_EQ(cd.FileName(), q(chosen));
  EXPECT_EQ(cd.FileTitle(), QStringLiteral("track 01.flac"));
  EXPECT_EQ(cd.Path(), q(temp.file("music/album")));
  EXPECT_EQ(currentDir(), temp.file("music/album"));
}

// For "/song.flac" the part before the last slash is empty, so Path becomes "" and replaces
// "/somewhere", while the current directory still moves to "/".
TEST_F(CCommonDialogsTest, FileInTheRootFolderGivesAnEmptyPath) {
  fake.choices = {"/song.flac"};
  cd.setPath(QStringLiteral("/somewhere"));
  EXPECT_TRUE(cd.ShowOpen());
  EXPECT_EQ(cd.FileName(), QStringLiteral("/song.flac"));
  EXPECT_EQ(cd.FileTitle(), QStringLiteral("song.flac"));
  EXPECT_EQ(cd.Path(), QString(""));
  EXPECT_EQ(currentDir(), "/");
}

// With an empty choices queue the fake cancels, so the three names keep what was set and the
// directory stays at the temporary folder.
TEST_F(CCommonDialogsTest, CancelledShowOpenChangesNothing) {
  cd.setFileName(QStringLiteral("/set/just/before.flac"));
  cd.setFileTitle(QStringLiteral("before.flac"));
  cd.setPath(QStringLiteral("/set/just"));

  EXPECT_FALSE(cd.ShowOpen());

  EXPECT_EQ(cd.FileName(), QStringLiteral("/set/just/before.flac"));
  EXPECT_EQ(cd.FileTitle(), QStringLiteral("before.flac"));
  EXPECT_EQ(cd.Path(), QStringLiteral("/set/just"));
  EXPECT_EQ(currentDir(), temp.path());
}

// The queue is used in order: the first ShowOpen gets the 261-byte path and fails as a cancel
// would, keeping FileName and the directory; the second gets the 260-byte path.
TEST_F(CCommonDialogsTest, ChosenPathThatDoesNotFitTheBufferIsAFailure) {
  // 260 bytes fit the 261-byte buffer with its NUL; 261 do not.
  const std::string fits = temp.path() + "/" + std::string(259 - temp.path().size(), 'f');
  const std::string tooLong = fits + "g";
  ASSERT_EQ(fits.size(), 260u);
  fake.choices = {tooLong, fits};
  cd.setFileName(QStringLiteral("kept"));

  EXPECT_FALSE(cd.ShowOpen());
  EXPECT_EQ(cd.FileName(), QStringLiteral("kept"));
  EXPECT_EQ(currentDir(), temp.path());

  EXPECT_TRUE(cd.ShowOpen());
  EXPECT_EQ(cd.FileName(), q(fits));
}

// Up to 260 characters the name fills the buffer with its NUL right after it; at 261 ShowOpen
// throws std::invalid_argument before the fake is called.
TEST_F(CCommonDialogsTest, FileNameOf260CharactersFillsTheBufferAnd261AreRefused) {
  cd.setFileName(QString(260, u'n'));
  EXPECT_FALSE(cd.ShowOpen());
  ASSERT_EQ(fake.opened.size(), 1u);
  EXPECT_EQ(fake.opened[0].file, std::string(260, 'n') + '\0');  // no blank after it

  cd.setFileName(QString(261, u'n'));
  EXPECT_THROW(cd.ShowOpen(), std::invalid_argument);
  EXPECT_EQ(fake.opened.size(), 1u);  // no dialog opened

  // Only the text before a NUL counts.
  cd.setFileName(QStringLiteral("short") + QChar(u'\0') + QString(300, u'x'));
  EXPECT_FALSE(cd.ShowOpen());
  ASSERT_EQ(fake.opened.size(), 2u);
  // The 5 bytes of "short" plus 255 blanks make the 260; the 300 x's after the NUL are not copied.
  EXPECT_EQ(fake.opened[1].file, "short" + std::string(255, ' ') + '\0');
}

// The first confirmed choice makes music/album current, which becomes the second dialog's start
// folder; the second choice then moves it on to music.
TEST_F(CCommonDialogsTest, SecondShowOpenStartsInTheFolderOfTheFirstChoice) {
  fake.choices = {temp.file("music/album/one.flac"), temp.file("music/two.flac")};
  ASSERT_TRUE(cd.ShowOpen());
  ASSERT_TRUE(cd.ShowOpen());
  ASSERT_EQ(fake.opened.size(), 2u);
  EXPECT_EQ(fake.opened[0].initialDir, temp.path());
  EXPECT_EQ(fake.opened[1].initialDir, temp.file("music/album"));
  EXPECT_EQ(currentDir(), temp.file("music"));
}

}  // namespace
