// The folder walk: FindFiles over real folders, the folder listing below it, and AddFolder with its
// dialog, its scratch list and the hint panel.
#include <sys/stat.h>

#include <QListWidget>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "StartedWindow.h"
#include "dialogs/FakeSystemDialogs.h"
#include "mainwindow/FileSearch.h"
#include "mainwindow/PictureArea.h"
#include "mainwindow/ReportListView.h"
#include "platform/FileSearch.h"
#include "platform/MessageLoop.h"
#include "support/TempFolder.h"
#include "widgets/ClickLabel.h"
#include "widgets/PathText.h"

namespace fs = std::filesystem;

namespace {

// Counts the times the walk lets pending messages through, and runs `during` each time.
class CountingMessageLoop : public platform::MessageLoop {
 public:
  CountingMessageLoop() { platform::setMessageLoop(this); }
  ~CountingMessageLoop() override { platform::setMessageLoop(nullptr); }
  void processPending() override {
    ++processed;
    if (during) during();
  }
  int waitForDescriptorOrMessages(int) override { return 1; }
  int processed = 0;
  std::function<void()> during;
};

void makeFile(const std::string& path) { writeWholeFile(path, "x"); }
void makeFolder(const std::string& path) { fs::create_directory(path); }

// The names in the folder in the order the file system lists them.
std::vector<std::string> listed(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// The paths (bytes) the list's entries keep, after checking that each shows its path's text.
std::vector<std::string> paths(const QListWidget& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) {
    out.push_back(entryPath(*list.item(i)));
    EXPECT_EQ(list.item(i)->text(), pathText(out.back())) << "entry " << i;
  }
  return out;
}

std::vector<std::string> walked(const std::string& folder) {
  QListWidget target;
  FindFiles(folder, target);
  return paths(target);
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The folder with a.flac, b.mp3 and a sub-folder s holding c.wav; returns the paths the walk
// must give, in their order.
std::vector<std::string> makeSmallTree(const TempFolder& root) {
  makeFile(root.file("a.flac"));
  makeFile(root.file("b.mp3"));
  makeFolder(root.file("s"));
  makeFile(root.file("s/c.wav"));
  std::vector<std::string> expected;
  for (const auto& name : listed(root.path()))
    if (name != "s") expected.push_back(root.file(name));
  expected.push_back(root.file("s/c.wav"));
  return expected;
}

}  // namespace

// ---- The folder listing --------------------------------------------------------------------

TEST(FolderListing, GivesEveryEntryWithItsKindAndRefusesWhatIsNoFolder) {
  TempFolder root;
  makeFolder(root.file("dir"));
  makeFile(root.file("file"));
  fs::create_symlink("dir", root.file("link to dir"));
  fs::create_symlink("file", root.file("link to file"));
  fs::create_symlink("nowhere", root.file("dangling"));

  auto listing = platform::fileSearch().open(root.path());
  ASSERT_TRUE(listing);
  std::map<std::string, bool> kinds;
  platform::FoundEntry entry;
  while (listing->next(entry)) kinds[entry.name] = entry.directory;
  EXPECT_EQ(kinds, (std::map<std::string, bool>{{".", true},
                                                {"..", true},
                                                {"dir", true},
                                                {"file", false},
                                                {"link to dir", true},
                                                {"link to file", false},
                                                {"dangling", false}}));

  EXPECT_FALSE(platform::fileSearch().open(root.file("missing")));
  EXPECT_FALSE(platform::fileSearch().open(root.file("file")));
  EXPECT_FALSE(platform::fileSearch().open(root.file("dangling")));
  EXPECT_FALSE(platform::fileSearch().open(root.file("file/below a file")));
  EXPECT_EQ(platform::fileSearch().open(root.file("link to dir"))->identity(),
            platform::fileSearch().open(root.file("dir"))->identity());
}

// ---- FindFiles -----------------------------------------------------------------------------

TEST(FindFiles, TheFolderFilesInListedOrderThenEachSubFolderWhole) {
  TempFolder root;
  const std::vector<std::string> expected = makeSmallTree(root);
  QListWidget target;
  target.addItem("/earlier/entry.flac");
  FindFiles(root.path(), target);
  std::vector<std::string> all = {"/earlier/entry.flac"};
  all.insert(all.end(), expected.begin(), expected.end());
  EXPECT_EQ(paths(target), all);
}

// Names are found as the file system holds their bytes, also those that are not UTF-8 (Latin-1
// "café" and "Müsik") and a folder of such a name; each path found opens its file.
TEST(FindFiles, EveryFileIsFoundWhateverItsNameAndNoDotEntries) {
  TempFolder root;
  for (const char* name :
       {".hidden.flac", "notes.txt", "noextension", "trailing blank.mp3 ", "read only.wav",
        "-dash.ogg", "Åse død.flac", "new\nline.wma", "caf\xe9.flac", "\xff\xfe.mp3"})
    makeFile(root.file(name));
  chmod(root.file("read only.wav").c_str(), 0444);
  makeFolder(root.file(".hidden folder"));
  makeFile(root.file(".hidden folder/inside.aac"));
  makeFolder(root.file("M\xfcsik"));
  makeFile(root.file("M\xfcsik/\xe9t\xe9.wav"));

  const auto found = walked(root.path());
  EXPECT_EQ(sorted(found),
            sorted({root.file(".hidden.flac"), root.file("notes.txt"), root.file("noextension"),
                    root.file("trailing blank.mp3 "), root.file("read only.wav"),
                    root.file("-dash.ogg"), root.file("Åse død.flac"), root.file("new\nline.wma"),
                    root.file("caf\xe9.flac"), root.file("\xff\xfe.mp3"),
                    root.file(".hidden folder/inside.aac"), root.file("M\xfcsik/\xe9t\xe9.wav")}));
  for (const auto& path : found) EXPECT_TRUE(fileExists(path)) << path;
}

TEST(FindFiles, OnlyTheFirst200SubFoldersListedAreWalked) {
  TempFolder root;
  for (int i = 0; i < 250; ++i) {
    const std::string sub = root.file("d" + std::to_string(i));
    makeFolder(sub);
    makeFile(sub + "/f.wav");
  }
  std::vector<std::string> expected;
  for (const auto& name : listed(root.path()))
    if (expected.size() < 200) expected.push_back(root.file(name) + "/f.wav");
  EXPECT_EQ(walked(root.path()), expected);
}

TEST(FindFiles, TheLimitHoldsPerFolder) {
  TempFolder root;
  for (const char* top : {"x", "y"}) {
    makeFolder(root.file(top));
    for (int i = 0; i < 201; ++i) {
      const std::string sub = root.file(std::string(top) + "/d" + std::to_string(i));
      makeFolder(sub);
      makeFile(sub + "/f.wav");
    }
  }
  EXPECT_EQ(walked(root.path()).size(), 400u);
}

TEST(FindFiles, AFolderGivenWithItsTrailingSlashGivesDoubledSlashesThatStillOpen) {
  TempFolder root;
  makeFile(root.file("a.flac"));
  makeFolder(root.file("s"));
  makeFile(root.file("s/c.wav"));
  EXPECT_EQ(walked(root.path() + "/"),
            (std::vector<std::string>{root.path() + "//a.flac", root.path() + "//s/c.wav"}));
  EXPECT_TRUE(fileExists(root.path() + "//a.flac"));
}

TEST(FindFiles, AFolderThatCannotBeListedAddsNothing) {
  TempFolder root;
  makeFile(root.file("file"));
  EXPECT_TRUE(walked(root.file("missing")).empty());
  EXPECT_TRUE(walked(root.file("file")).empty());
  EXPECT_TRUE(walked("").empty());
}

// A sub-folder that goes away while the walk runs cannot be listed; the walk goes on with the
// next one.
TEST(FindFiles, ASubFolderThatCannotBeListedIsPassedOver) {
  TempFolder root;
  for (const char* sub : {"s1", "s2", "s3"}) {
    makeFolder(root.file(sub));
    makeFile(root.file(sub) + "/x.flac");
  }
  CountingMessageLoop loop;
  loop.during = [&] { fs::remove_all(root.file("s2")); };
  std::vector<std::string> expected;
  for (const auto& name : listed(root.path()))
    if (name != "s2") expected.push_back(root.file(name) + "/x.flac");
  EXPECT_EQ(walked(root.path()), expected);
}

// Links are followed, but a folder that is already being walked further up is not walked again.
TEST(FindFiles, LinksLeadOnButNeverRoundInACircle) {
  TempFolder base;
  const std::string root = base.file("root");
  makeFolder(root);
  makeFile(root + "/a.flac");
  fs::create_symlink(".", root + "/self");
  makeFolder(root + "/sub");
  makeFile(root + "/sub/b.mp3");
  fs::create_symlink("..", root + "/sub/back");
  makeFolder(base.file("elsewhere"));
  makeFile(base.file("elsewhere/e.wav"));
  fs::create_symlink("../elsewhere", root + "/link");

  EXPECT_EQ(sorted(walked(root)),
            sorted({root + "/a.flac", root + "/sub/b.mp3", root + "/link/e.wav"}));
}

// Folders reached by many roads (17 levels, each holding two links to the next: 2^17 roads to the
// deepest) are each walked once, so every file is queued once.
TEST(FindFiles, AFolderReachedByManyLinksIsWalkedOnce) {
  constexpr int kLevels = 17;
  TempFolder base;
  for (int level = 0; level < kLevels; ++level) {
    const std::string folder = base.file("level" + std::to_string(level));
    makeFolder(folder);
    makeFile(folder + "/file" + std::to_string(level) + ".flac");
    if (level + 1 < kLevels) {
      for (const char* link : {"a", "b"})
        fs::create_symlink("../level" + std::to_string(level + 1), folder + "/" + link);
    }
  }

  std::map<std::string, int> timesFound;
  for (const auto& path : walked(base.file("level0")))
    ++timesFound[fs::path(path).filename().string()];

  ASSERT_EQ(timesFound.size(), size_t(kLevels));
  for (const auto& [name, times] : timesFound) EXPECT_EQ(times, 1) << name;
}

// ---- AddFolder -----------------------------------------------------------------------------

class AddFolder : public StartedWindowTest {
 protected:
  AddFolder() { start(); }
  frmMain& w() { return *window; }

  std::vector<std::string> queued() {
    EXPECT_EQ(w().LV->topLevelItemCount(), w().lstFile->count()) << "the two lists in step";
    return paths(*w().lstFile);
  }
  std::vector<std::string> formats() {
    std::vector<std::string> out;
    for (int i = 0; i < w().LV->topLevelItemCount(); ++i)
      out.push_back(w().LV->topLevelItem(i)->text(1).toStdString());
    return out;
  }

  FakeSystemDialogs dialogs;
  TempFolder music;
};

TEST_F(AddFolder, AsksForAFolderFromTheTopWithItsTitle) {
  w().AddFolder();
  ASSERT_EQ(dialogs.browsed.size(), 1u);
  const auto& record = dialogs.browsed[0];
  EXPECT_EQ(record.owner, window.get());
  EXPECT_EQ(record.root, std::nullopt);
  EXPECT_EQ(record.title, "Please select a folder:");
  EXPECT_EQ(record.flags, platform::kBifReturnOnlyFsDirs);
  EXPECT_EQ(record.maxPath, 512u);
  EXPECT_EQ(record.path, std::string(512, '\0'));
}

TEST_F(AddFolder, QueuesTheTreeWithTypeTextsAndEmptiesTheScratchList) {
  const std::vector<std::string> expected = makeSmallTree(music);
  w().AppendToQueue("/m/before.ogg");
  dialogs.folderChoices.push_back(music.path());

  w().AddFolder();

  std::vector<std::string> all = {"/m/before.ogg"};
  all.insert(all.end(), expected.begin(), expected.end());
  EXPECT_EQ(queued(), all);
  std::vector<std::string> types = {"OGG"};
  for (const auto& path : expected)
    types.push_back(path.ends_with(".flac") ? "FLAC" : path.ends_with(".mp3") ? "MP3" : "WAV");
  EXPECT_EQ(formats(), types);
  EXPECT_EQ(w().lstAddFolder->count(), 0);
  EXPECT_TRUE(w().picText->isHidden());
  EXPECT_EQ(w().lblText->caption(), "Searching Files...");
}

// A file whose name is not UTF-8 is queued with the bytes the walk found; the list shows a
// replacement character for the byte and the type text of what it shows.
TEST_F(AddFolder, ANameThatIsNotUtf8IsQueuedWithItsBytes) {
  makeFile(music.file("caf\xe9.flac"));
  makeFolder(music.file("M\xfcsik"));
  makeFile(music.file("M\xfcsik/\xe9t\xe9.mp3"));
  dialogs.folderChoices.push_back(music.path());

  w().AddFolder();

  EXPECT_EQ(queued(), (std::vector<std::string>{music.file("caf\xe9.flac"),
                                                music.file("M\xfcsik/\xe9t\xe9.mp3")}));
  EXPECT_EQ(w().LV->topLevelItem(0)->text(0),
            QString::fromStdString(music.path()) + QString::fromUtf8("/caf\uFFFD.flac"));
  EXPECT_EQ(formats(), (std::vector<std::string>{"FLAC", "MP3"}));
}

// While the walk runs the window lives: the hint says what is going on, and a file dropped
// meanwhile is queued before the walk's files, which are copied only at its end.
TEST_F(AddFolder, TheWindowLivesDuringTheWalk) {
  const std::vector<std::string> expected = makeSmallTree(music);
  dialogs.folderChoices.push_back(music.path());
  CountingMessageLoop loop;
  loop.during = [&] {
    if (loop.processed == 1) {
      EXPECT_FALSE(w().picText->isHidden());
      EXPECT_EQ(w().lblText->caption(), "Searching Files...");
      EXPECT_TRUE(queued().empty());
      w().AppendToQueue("/m/dropped.flac");
    }
  };

  w().AddFolder();

  // Twice after every entry but the first of each folder: ".", "..", a, b, s, then ".", "..", c.
  EXPECT_EQ(loop.processed, 2 * 4 + 2 * 2);
  std::vector<std::string> all = {"/m/dropped.flac"};
  all.insert(all.end(), expected.begin(), expected.end());
  EXPECT_EQ(queued(), all);
}

TEST_F(AddFolder, AnEmptyFolderLeavesTheQueueAndShowsTheSearchingHint) {
  dialogs.folderChoices.push_back(music.path());
  w().AddFolder();
  EXPECT_TRUE(queued().empty());
  EXPECT_FALSE(w().picText->isHidden());
  EXPECT_FALSE(w().lblText->isHidden());
  EXPECT_EQ(w().lblText->caption(), "Searching Files...");

  w().AppendToQueue("/m/a.flac");
  dialogs.folderChoices.push_back(music.path());
  w().AddFolder();
  EXPECT_EQ(queued(), std::vector<std::string>{"/m/a.flac"});
  EXPECT_TRUE(w().picText->isHidden());
}

TEST_F(AddFolder, ACancelledDialogHidesTheLabelForGood) {
  w().AddFolder();
  EXPECT_TRUE(queued().empty());
  EXPECT_FALSE(w().picText->isHidden());
  EXPECT_TRUE(w().lblText->isHidden());
  EXPECT_EQ(w().lblText->caption(), "Searching Files...");

  // A later walk and Remove All show the panel, but never the label again.
  makeFile(music.file("a.flac"));
  dialogs.folderChoices.push_back(music.path());
  w().AddFolder();
  EXPECT_EQ(queued(), std::vector<std::string>{music.file("a.flac")});
  w().menuRemoveAll_Click();
  EXPECT_FALSE(w().picText->isHidden());
  EXPECT_TRUE(w().lblText->isHidden());
}

TEST_F(AddFolder, ACancelledDialogOverAFilledQueueHidesThePanel) {
  w().AppendToQueue("/m/a.flac");
  w().picText->show();
  w().AddFolder();
  EXPECT_EQ(queued(), std::vector<std::string>{"/m/a.flac"});
  EXPECT_TRUE(w().picText->isHidden());
}

TEST_F(AddFolder, AFolderThatIsGoneByTheTimeItIsWalkedAddsNothing) {
  dialogs.folderChoices.push_back(music.file("gone"));
  w().AddFolder();
  EXPECT_TRUE(queued().empty());
  EXPECT_FALSE(w().lblText->isHidden()) << "a folder was chosen";
}
