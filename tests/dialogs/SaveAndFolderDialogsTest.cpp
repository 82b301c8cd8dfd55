// The dialog object's save and browse-for-folder dialogs against the fake system dialogs.
#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>
#include <filesystem>

#include "FakeSystemDialogs.h"
#include "dialogs/CCommonDialogs.h"
#include "platform/ProgramFolder.h"
#include "support/TempFolder.h"

namespace {

using std::string_literals::operator""s;

QString q(const std::string& s) { return QString::fromStdString(s); }

// A program folder and some music folders; puts the current directory back after each test.
class DialogObjectTest : public testing::Test {
 protected:
  // Sets the program folder, used as the fallback start folder, and moves the current directory to
  // the temp root; TearDown undoes both.
  void SetUp() override {
    startDir_ = QDir::currentPath();
    std::filesystem::create_directories(temp.file("program"));
    std::filesystem::create_directories(temp.file("music/album"));
    writeWholeFile(temp.file("music/song.flac"), "x");
    platform::setProgramFolder(temp.file("program"));
    ASSERT_TRUE(QDir::setCurrent(q(temp.path())));
  }
  void TearDown() override {
    platform::setProgramFolder("");
    QDir::setCurrent(startDir_);
  }

  std::string currentDir() const { return QDir::currentPath().toStdString(); }

  TempFolder temp;
  FakeSystemDialogs fake;
  CCommonDialogs cd;

 private:
  QString startDir_;
};

using ShowSaveTest = DialogObjectTest;
using ShowFolderTest = DialogObjectTest;

TEST_F(ShowSaveTest, HandsOverTheSaveRecord) {
  QWidget owner;
  cd.Init(&owner);
  cd.setPath(q(temp.file("music")));
  cd.setFilter(QStringLiteral("WAVE Files(*.wav)|*.wav|All(*.*)|*.*"));
  cd.setTitle(QStringLiteral("Not the save title"));
  cd.setFileName(QStringLiteral("not offered.wav"));
  cd.setDefExt(QStringLiteral("wav"));

  // The fake has no save choice left and cancels, but it still records the record it was handed.
  EXPECT_FALSE(cd.ShowSave());

  ASSERT_EQ(fake.saved.size(), 1u);
  EXPECT_TRUE(fake.opened.empty());
  const auto& r = fake.saved[0];
  EXPECT_EQ(r.owner, &owner);
  // Each '|' becomes a NUL, and the list ends with a second NUL.
  EXPECT_EQ(r.filter, "WAVE Files(*.wav)\0*.wav\0All(*.*)\0*.*\0\0"s);
  EXPECT_EQ(r.filterIndex, 1u);
  // The buffer is all NULs, even though a file name was set.
  EXPECT_EQ(r.file, std::string(256, '\0'));  // starts empty
  EXPECT_EQ(r.maxFile, 255u);
  EXPECT_EQ(r.fileTitle, std::string(256, '\0'));
  EXPECT_EQ(r.maxFileTitle, 256u);
  // The existing folder is handed over with a trailing "/".
  EXPECT_EQ(r.initialDir, temp.file("music") + "/");
  // The dialog object's own title is not used here.
  EXPECT_EQ(r.title, "Save");
  EXPECT_EQ(r.defExt, "");  // an empty text, not none, whatever DefExt holds
  // 0x200004 is checked both as a number and as the two named flags.
  EXPECT_EQ(r.flags, 0x200004u);
  EXPECT_EQ(r.flags, platform::kOfnLongNames | platform::kOfnHideReadOnly);
}

TEST_F(ShowSaveTest, PathTakesTheStartFolderEvenWhenCancelled) {
  const std::string program = temp.file("program");
  const std::string music = temp.file("music");
  struct Case {
    std::string path;
    std::string start;
  };
  // A blank, missing or non-folder Path falls back to the program folder with no "/". An existing
  // folder gets exactly one "/", and a NUL cuts Path short.
  const std::vector<Case> cases = {
      {"", program},
      {"   ", program},
      {music, music + "/"},
      {music + "/", music + "/"},
      {music + "/song.flac", program},  // a file is no folder
      {temp.file("missing"), program},
      {music + "\0/ignored"s, music + "/"},  // Path is read up to its NUL
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("Path '" + c.path + "'");
    fake.saved.clear();
    cd.setPath(q(c.path));
    EXPECT_FALSE(cd.ShowSave());
    ASSERT_EQ(fake.saved.size(), 1u);
    EXPECT_EQ(fake.saved[0].initialDir, c.start);
    // Path takes the start folder even though the dialog was cancelled.
    EXPECT_EQ(cd.Path(), q(c.start));
  }
}

TEST_F(ShowSaveTest, BlankFilterOffersEveryFile) {
  // A blank filter and "*.*|*.*" both yield the same all-files list.
  for (const char* filter : {"", "   ", "*.*|*.*"}) {
    SCOPED_TRACE(filter);
    fake.saved.clear();
    cd.setFilter(QString::fromUtf8(filter));
    cd.ShowSave();
    ASSERT_EQ(fake.saved.size(), 1u);
    EXPECT_EQ(fake.saved[0].filter, "*.*\0*.*\0\0"s);
  }
}

TEST_F(ShowSaveTest, ConfirmedDescribesTheFileAndMovesTheCurrentDirectory) {
  // The fake confirms any path, so this file need not exist.
  const std::string chosen = temp.file("music/album/new take.wav");  // need not exist
  fake.saveChoices = {chosen};
  cd.setPath(q(temp.file("music")));

  EXPECT_TRUE(cd.ShowSave());

  EXPECT_EQ(cd.FileName(), q(chosen));
  EXPECT_EQ(cd.FileTitle(), QStringLiteral("new take.wav"));
  EXPECT_EQ(cd.Path(), q(temp.file("music/album")));
  EXPECT_EQ(currentDir(), temp.file("music/album"));
}

TEST_F(ShowSaveTest, CancelledOrTooLongKeepsTheFileButNotThePath) {
  // 254 bytes fit the 255-byte buffer with their NUL; 255 do not.
  const std::string tooLong = temp.path() + "/" + std::string(254 - temp.path().size(), 'f');
  ASSERT_EQ(tooLong.size(), 255u);
  fake.saveChoices = {tooLong};
  cd.setFileName(QStringLiteral("/kept/name.wav"));
  cd.setFileTitle(QStringLiteral("name.wav"));
  cd.setPath(QStringLiteral(""));

  EXPECT_FALSE(cd.ShowSave());  // too long
  // After the overlong choice, Path holds the program folder without a "/". The next call sees an
  // existing folder and adds the "/", as saved[1] shows.
  EXPECT_EQ(cd.Path(), q(temp.file("program")));
  EXPECT_FALSE(cd.ShowSave());  // cancelled
  // The program folder that Path now holds is a folder like any other: it gets its "/".
  EXPECT_EQ(cd.Path(), q(temp.file("program") + "/"));

  EXPECT_EQ(cd.FileName(), QStringLiteral("/kept/name.wav"));
  EXPECT_EQ(cd.FileTitle(), QStringLiteral("name.wav"));
  // Neither call confirmed a file, so the current directory stays where SetUp put it.
  EXPECT_EQ(currentDir(), temp.path());
  ASSERT_EQ(fake.saved.size(), 2u);
  EXPECT_EQ(fake.saved[0].initialDir, temp.file("program"));
  EXPECT_EQ(fake.saved[1].initialDir, temp.file("program") + "/");
}

TEST_F(ShowFolderTest, HandsOverTheFolderRecord) {
  QWidget owner;
  cd.Init(&owner);
  // The first call happens before any title is set. The second title holds a NUL, and only the
  // text before it is handed over.
  EXPECT_FALSE(cd.ShowFolder());
  cd.setTitle(q("Pick the output folder\0junk"s));
  EXPECT_FALSE(cd.ShowFolder());

  ASSERT_EQ(fake.browsed.size(), 2u);
  const auto& r = fake.browsed[0];
  EXPECT_EQ(r.owner, &owner);
  EXPECT_EQ(r.root, std::nullopt);  // the desktop
  EXPECT_EQ(r.title, "");           // Title never set
  // 3 is the two folder flags combined.
  EXPECT_EQ(r.flags, 3u);
  EXPECT_EQ(r.flags, platform::kBifReturnOnlyFsDirs | platform::kBifDontGoBelowDomain);
  // The folder buffer is 261 NULs, and all 261 bytes are usable.
  EXPECT_EQ(r.path, std::string(261, '\0'));
  EXPECT_EQ(r.maxPath, 261u);
  EXPECT_EQ(fake.browsed[1].title, "Pick the output folder");
}

TEST_F(ShowFolderTest, ConfirmedSetsPathAndEmptiesTheFile) {
  // Each of the three folders fits: "/", a real folder, and a 260-byte path whose NUL fills the
  // 261-byte buffer exactly.
  const std::string fits = "/" + std::string(259, 'd');  // 260 bytes and the NUL fill the buffer
  const std::vector<std::string> folders = {temp.file("music/album"), "/", fits};
  for (const auto& folder : folders) {
    SCOPED_TRACE(folder.substr(0, 40));
    fake.folderChoices = {folder};
    cd.setFileName(QStringLiteral("/music/song.flac"));
    cd.setFileTitle(QStringLiteral("song.flac"));
    cd.setPath(QStringLiteral("/before"));

    EXPECT_TRUE(cd.ShowFolder());

    EXPECT_EQ(cd.Path(), q(folder));
    EXPECT_EQ(cd.FileName(), QString(""));
    EXPECT_EQ(cd.FileTitle(), QString(""));
    // The current directory is still the temp root that SetUp chose.
    EXPECT_EQ(currentDir(), temp.path());  // the folder dialog never moves it
  }
}

TEST_F(ShowFolderTest, CancelledOrTooLongChangesNothing) {
  // This 261-byte path leaves no room for its NUL, so the first call fails. The second call finds
  // no choice left and cancels.
  fake.folderChoices = {"/" + std::string(260, 'd')};  // 261 bytes: no room for the NUL
  cd.setFileName(QStringLiteral("/music/song.flac"));
  cd.setFileTitle(QStringLiteral("song.flac"));
  cd.setPath(QStringLiteral("/before"));

  EXPECT_FALSE(cd.ShowFolder());  // too long
  EXPECT_FALSE(cd.ShowFolder());  // cancelled

  EXPECT_EQ(cd.Path(), QStringLiteral("/before"));
  EXPECT_EQ(cd.FileName(), QStringLiteral("/music/song.flac"));
  EXPECT_EQ(cd.FileTitle(), QStringLiteral("song.flac"));
}

}  // namespace
