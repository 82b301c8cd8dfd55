// The folder walk: FindFiles over real folders, the folder listing below it, and AddFolder with its
// dialog, its scratch list and the hint panel.
#include <sys/stat.h>

#include <QListWidget>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "StartedWindow.h"
#include "dialogs/FakeSystemDialogs.h"
#include "mainwindow/FileSearch.h"
#include "mainwindow/PictureArea.h"
#include "mainwindow/ReportListView.h"
#include "platform/FileSearch.h"
#include "platform/MessageBox.h"
#include "platform/MessageLoop.h"
#include "support/FileModesObeyed.h"
#include "support/RecordingMessageBoxes.h"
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

std::vector<std::string> walked(const std::string& folder,
                                std::vector<UnreadFolder>* unread = nullptr) {
  QListWidget target;
  std::vector<UnreadFolder> notRead = FindFiles(folder, target);
  if (unread) *unread = notRead;
  return paths(target);
}

// A folder nobody may list (mode 000): it binds only a thread that obeys file modes.
void lock(const std::string& folder) { chmod(folder.c_str(), 0); }

// A search over folders held in memory, installed while it lives: each folder gives its entries
// and then ends, or fails with its error.
class FakeFileSearch : public platform::FileSearch {
 public:
  struct Folder {
    std::vector<platform::FoundEntry> entries;
    int failure = 0;
  };

  FakeFileSearch() { platform::setFileSearch(this); }
  ~FakeFileSearch() override { platform::setFileSearch(nullptr); }

  platform::OpenedListing open(const std::string& path) override {
    platform::OpenedListing opened;
    const auto found = folders.find(path);
    if (found == folders.end()) {
      opened.error = ENOENT;
      return opened;
    }
    opened.identity =
        platform::FolderIdentity{1, uint64_t(std::distance(folders.begin(), found)) + 1};
    opened.listing = std::make_unique<Listing>(found->second);
    return opened;
  }

  std::map<std::string, Folder> folders;

 private:
  class Listing : public platform::FolderListing {
   public:
    explicit Listing(const Folder& folder) : folder_(folder) {}
    bool next(platform::FoundEntry& entry) override {
      if (read_ == folder_.entries.size()) {
        error_ = folder_.failure;
        return false;
      }
      entry = folder_.entries[read_++];
      return true;
    }
    int error() const override { return error_; }

   private:
    const Folder& folder_;
    size_t read_ = 0;
    int error_ = 0;
  };
};

// The entries of a folder in memory: "." and "..", then each name, a folder when it ends in "/".
std::vector<platform::FoundEntry> entries(std::initializer_list<std::string> names) {
  std::vector<platform::FoundEntry> out = {{".", true}, {"..", true}};
  for (const std::string& name : names) {
    if (name.ends_with("/"))
      out.push_back({name.substr(0, name.size() - 1), true});
    else
      out.push_back({name, false});
  }
  return out;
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

  platform::OpenedListing opened = platform::fileSearch().open(root.path());
  ASSERT_TRUE(opened.listing);
  EXPECT_EQ(opened.error, 0);
  std::map<std::string, bool> kinds;
  platform::FoundEntry entry;
  while (opened.listing->next(entry)) kinds[entry.name] = entry.directory;
  EXPECT_EQ(kinds, (std::map<std::string, bool>{{".", true},
                                                {"..", true},
                                                {"dir", true},
                                                {"file", false},
                                                {"link to dir", true},
                                                {"link to file", false},
                                                {"dangling", false}}));
  // Read to its end; looking at the dangling link on the way failed, but no read did.
  EXPECT_EQ(opened.listing->error(), 0);

  struct Refused {
    std::string path;
    int error;
  };
  for (const Refused& refused :
       {Refused{root.file("missing"), ENOENT}, Refused{root.file("file"), ENOTDIR},
        Refused{root.file("dangling"), ENOENT}, Refused{root.file("file/below a file"), ENOTDIR}}) {
    const platform::OpenedListing none = platform::fileSearch().open(refused.path);
    EXPECT_FALSE(none.listing) << refused.path;
    EXPECT_EQ(none.error, refused.error) << refused.path;
    EXPECT_FALSE(none.identity) << refused.path;
  }
  EXPECT_EQ(platform::fileSearch().open(root.file("link to dir")).identity,
            platform::fileSearch().open(root.file("dir")).identity);
  EXPECT_TRUE(platform::fileSearch().open(root.file("dir")).identity);
}

// A folder that may not be listed says so, and still tells which folder it is.
TEST(FolderListing, AFolderThatMayNotBeListedGivesWhyAndWhichItIs) {
  TempFolder root;
  makeFolder(root.file("locked"));
  fs::create_symlink("locked", root.file("link"));
  const auto readable = platform::fileSearch().open(root.file("locked")).identity;
  ASSERT_TRUE(readable);
  lock(root.file("locked"));

  FileModesObeyed modes;
  ASSERT_TRUE(modes.ok());
  for (const char* name : {"locked", "link"}) {
    const platform::OpenedListing opened = platform::fileSearch().open(root.file(name));
    EXPECT_FALSE(opened.listing) << name;
    EXPECT_EQ(opened.error, EACCES) << name;
    EXPECT_EQ(opened.identity, readable) << name;
  }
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

// A folder that cannot be listed adds nothing, and is named with the reason.
TEST(FindFiles, AFolderThatCannotBeListedAddsNothing) {
  TempFolder root;
  makeFile(root.file("file"));
  std::vector<UnreadFolder> unread;
  EXPECT_TRUE(walked(root.file("missing"), &unread).empty());
  EXPECT_EQ(unread, (std::vector<UnreadFolder>{{root.file("missing"), ENOENT}}));
  EXPECT_TRUE(walked(root.file("file"), &unread).empty());
  EXPECT_EQ(unread, (std::vector<UnreadFolder>{{root.file("file"), ENOTDIR}}));
  EXPECT_TRUE(walked("", &unread).empty());
  EXPECT_EQ(unread, (std::vector<UnreadFolder>{{"", ENOENT}}));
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
  std::vector<UnreadFolder> unread;
  EXPECT_EQ(walked(root.path(), &unread), expected);
  EXPECT_TRUE(unread.empty()) << "a folder that is gone held nothing to miss";
}

// Sub-folders that may not be listed are named in the order met, each once however many links
// lead to it; the walk goes on past them.
TEST(FindFiles, NamesTheSubFoldersThatMayNotBeListedOnceEach) {
  TempFolder root;
  for (const char* sub : {"open", "locked1", "locked2"}) {
    makeFolder(root.file(sub));
    makeFile(root.file(sub) + "/x.flac");
  }
  makeFolder(root.file("open/deeper"));
  lock(root.file("open/deeper"));
  fs::create_symlink("../locked1", root.file("open/back"));
  lock(root.file("locked1"));
  lock(root.file("locked2"));

  // Met: the top's sub-folders in listed order, open's own where open stands among them.
  std::vector<UnreadFolder> expected;
  bool locked1Met = false;
  for (const auto& name : listed(root.path())) {
    if (name == "open") {
      for (const auto& inner : listed(root.file("open"))) {
        if (inner == "deeper") expected.push_back({root.file("open/deeper"), EACCES});
        if (inner == "back" && !locked1Met) expected.push_back({root.file("open/back"), EACCES});
      }
      locked1Met = true;  // through the link, if not before
    } else if (name == "locked1" && !locked1Met) {
      expected.push_back({root.file(name), EACCES});
      locked1Met = true;
    } else if (name == "locked2") {
      expected.push_back({root.file(name), EACCES});
    }
  }

  FileModesObeyed modes;
  ASSERT_TRUE(modes.ok());
  std::vector<UnreadFolder> unread;
  EXPECT_EQ(walked(root.path(), &unread), std::vector<std::string>{root.file("open/x.flac")});
  EXPECT_EQ(unread, expected);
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

  // The box that tells which folders could not be read, over the lines it names.
  static std::string unreadBox(const std::vector<std::string>& lines) {
    std::string text = "Some folders could not be read, so files in them were not added:";
    for (const auto& line : lines) text += "\n" + line;
    return text;
  }

  FakeSystemDialogs dialogs;
  TempFolder music;
  RecordingMessageBoxes boxes;
};

// Boxes recorded with the queue as it stood when each was shown.
class BoxesOverTheQueue : public RecordingMessageBoxes {
 public:
  explicit BoxesOverTheQueue(std::function<std::vector<std::string>()> queue)
      : queue_(std::move(queue)) {}
  int show(const std::string& text, const std::string& title, int style) override {
    queueAtShow.push_back(queue_());
    return RecordingMessageBoxes::show(text, title, style);
  }
  std::vector<std::vector<std::string>> queueAtShow;

 private:
  std::function<std::vector<std::string>()> queue_;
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
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, unreadBox({music.file("gone") + ": " + std::strerror(ENOENT)}));
}

// A sub-folder the user may not enter is said once, after the walk, over the queue holding what
// could be read. Nor a folder met again through a link, nor one gone while the walk ran, nor a
// link to nowhere is a folder that could not be read; once the folder opens, the same walk says
// nothing.
TEST_F(AddFolder, SaysAfterTheWalkWhichFolderCouldNotBeRead) {
  makeFile(music.file("a.flac"));
  for (const char* sub : {"open", "locked", "gone"}) {
    makeFolder(music.file(sub));
    makeFile(music.file(sub) + "/" + sub + ".flac");
  }
  fs::create_symlink("locked", music.file("again"));
  fs::create_symlink("nowhere", music.file("dangling"));
  lock(music.file("locked"));
  std::string lockedBy;  // the path the walk meets the locked folder by first
  for (const auto& name : listed(music.path()))
    if (lockedBy.empty() && (name == "locked" || name == "again")) lockedBy = music.file(name);

  BoxesOverTheQueue shown([this] { return queued(); });
  CountingMessageLoop loop;
  loop.during = [&] { fs::remove_all(music.file("gone")); };
  dialogs.folderChoices.push_back(music.path());
  {
    FileModesObeyed modes;
    ASSERT_TRUE(modes.ok());
    w().AddFolder();
  }

  const std::vector<std::string> readable = {music.file("a.flac"), music.file("dangling"),
                                             music.file("open/open.flac")};
  EXPECT_EQ(sorted(queued()), readable);
  ASSERT_EQ(shown.boxes.size(), 1u);
  EXPECT_EQ(shown.boxes[0].text, unreadBox({lockedBy + ": " + std::strerror(EACCES)}));
  EXPECT_EQ(shown.boxes[0].title, "Quorlin");
  EXPECT_EQ(shown.boxes[0].style, platform::kMbOk | platform::kMbIconExclamation);
  EXPECT_EQ(sorted(shown.queueAtShow[0]), readable) << "said after the files joined the queue";
  EXPECT_EQ(w().lstAddFolder->count(), 0);

  chmod(music.file("locked").c_str(), 0755);
  w().menuRemoveAll_Click();
  dialogs.folderChoices.push_back(music.path());
  {
    FileModesObeyed modes;
    w().AddFolder();
  }
  EXPECT_EQ(queued().size(), readable.size() + 1) << "the folder's file, once";
  EXPECT_EQ(shown.boxes.size(), 1u) << "a walk that read every folder says nothing";
}

// The box names ten folders, each as the queue shows its path, and counts the rest.
TEST_F(AddFolder, NamesTheFirstTenFoldersItCouldNotReadThenCountsTheRest) {
  const std::string longName(120, 'n');
  for (const std::string& sub : {std::string("M\xfcsik"), longName, std::string("open")}) {
    makeFolder(music.file(sub));
    makeFile(music.file(sub) + "/x.flac");
  }
  for (int i = 0; i < 10; ++i) makeFolder(music.file("locked" + std::to_string(i)));
  std::vector<std::string> lines;
  for (const auto& name : listed(music.path())) {
    if (name == "open") continue;
    lock(music.file(name));
    if (lines.size() < 10)
      lines.push_back(pathText(music.file(name)).toStdString() + ": " + std::strerror(EACCES));
  }
  lines.push_back("and 2 more");
  dialogs.folderChoices.push_back(music.path());
  {
    FileModesObeyed modes;
    ASSERT_TRUE(modes.ok());
    w().AddFolder();
  }

  EXPECT_EQ(queued(), std::vector<std::string>{music.file("open/x.flac")});
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, unreadBox(lines));
}

TEST_F(AddFolder, SaysWhenTheChosenFolderItselfCannotBeRead) {
  makeFile(music.file("a.flac"));
  lock(music.path());
  dialogs.folderChoices.push_back(music.path());
  {
    FileModesObeyed modes;
    ASSERT_TRUE(modes.ok());
    w().AddFolder();
  }
  EXPECT_TRUE(queued().empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, unreadBox({music.path() + ": " + std::strerror(EACCES)}));
}

// A listing that breaks off keeps what it read and says which folder it was, unless it is a
// sub-folder that is gone.
TEST_F(AddFolder, AListingThatBreaksOffIsSaid) {
  FakeFileSearch search;
  search.folders["/m"] = {entries({"a.flac", "s/", "gone/", "b.flac"}), EIO};
  search.folders["/m/s"] = {entries({"c.wav"}), EIO};
  search.folders["/m/gone"] = {entries({"d.wav"}), ENOENT};
  dialogs.folderChoices.push_back("/m");

  w().AddFolder();

  EXPECT_EQ(queued(),
            (std::vector<std::string>{"/m/a.flac", "/m/b.flac", "/m/s/c.wav", "/m/gone/d.wav"}));
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, unreadBox({std::string("/m: ") + std::strerror(EIO),
                                            std::string("/m/s: ") + std::strerror(EIO)}));
}
