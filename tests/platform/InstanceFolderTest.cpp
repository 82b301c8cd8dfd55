// Each running Quorlin's own folder in the temp root: made private and locked, removed whole at
// the end, and what a sweep at start removes of what others left (and what it leaves alone).
#include "platform/InstanceFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/OldTempFiles.h"
#include "platform/SingleInstance.h"
#include "platform/TempRoot.h"
#include "support/PrivateFolders.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using State = platform::InstanceLock::State;

bool isPrivateFolder(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 0777) == 0700;
}

std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Sets a file's last change back by the given time.
void ageBy(const std::string& path, std::chrono::seconds age) {
  const timespec then{static_cast<time_t>(time(nullptr) - age.count()), 0};
  const timespec times[2] = {then, then};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(InstanceFolderName, IsRunAndSixLettersOrDigits) {
  const std::map<std::string, bool> cases = {
      {"run-aZ09xY", true},  {"run-ABCDEF", true},  {"run-abcde", false},  {"run-abcdefg", false},
      {"run-ab_def", false}, {"run-ab.def", false}, {"Run-abcdef", false}, {"run_abcdef", false},
      {"tmp", false},        {"11.txt", false},     {"", false},           {"run-", false},
  };
  for (const auto& [name, matches] : cases)
    EXPECT_EQ(platform::isInstanceFolderName(name), matches) << name;
}

TEST(InstanceFolder, IsAPrivateLockedFolderOfTheTempRootKeptUntilRemoved) {
  PrivateFolders folders;
  const auto own = platform::instanceFolder();
  ASSERT_TRUE(own);
  EXPECT_EQ(fs::path(*own).parent_path(), folders.quorlin());
  EXPECT_TRUE(platform::isInstanceFolderName(fs::path(*own).filename().string())) << *own;
  EXPECT_TRUE(isPrivateFolder(*own));
  EXPECT_EQ(platform::InstanceLock(*own + "/lock").state(), State::HeldByAnother);
  EXPECT_EQ(platform::instanceFolder(), own) << "the same folder for every call";
  EXPECT_EQ(platform::heldInstanceFolder(), own);

  // Everything in it goes, a link inside without what it points to.
  TempFolder outside;
  writeWholeFile(outside.file("keep.wav"), "RIFF");
  fs::create_directories(*own + "/tmp/deeper");
  writeWholeFile(*own + "/tmp/tmp.wav", "RIFF");
  writeWholeFile(*own + "/11.txt", "TITLE=Song\n\r\n");
  fs::create_symlink(outside.path(), *own + "/tmp/deeper/out");
  fs::create_symlink(outside.file("keep.wav"), *own + "/tmp/tmpfile1.mp3");
  EXPECT_TRUE(platform::removeInstanceFolder());
  EXPECT_FALSE(fs::exists(fs::symlink_status(*own)));
  EXPECT_FALSE(platform::heldInstanceFolder());
  EXPECT_EQ(namesIn(outside.path()), std::vector<std::string>{"keep.wav"});
  EXPECT_TRUE(platform::removeInstanceFolder()) << "nothing held: nothing to do";

  // A later call makes a new one.
  const auto next = platform::instanceFolder();
  ASSERT_TRUE(next);
  EXPECT_TRUE(isPrivateFolder(*next));
}

// The user removed the folder (emptying the cache): the next use makes another.
TEST(InstanceFolder, TakenAwayIsMadeAgain) {
  PrivateFolders folders;
  const auto own = platform::instanceFolder();
  ASSERT_TRUE(own);
  fs::remove_all(*own);
  const auto again = platform::instanceFolder();
  ASSERT_TRUE(again);
  EXPECT_NE(*again, *own);
  EXPECT_TRUE(isPrivateFolder(*again));
  EXPECT_EQ(platform::InstanceLock(*again + "/lock").state(), State::HeldByAnother);
}

// The usual folder refused: the user's fallback folder that serves instead holds the own folder
// the same way.
TEST(InstanceFolder, LiesInTheFallbackFolderThatServesInPlaceOfARefusedOne) {
  PrivateFolders folders;
  writeWholeFile(folders.quorlin(), "not a folder");
  folders.setTmpDir(folders.path());
  ASSERT_EQ(platform::tempRoot(), folders.fallback());
  const auto own = platform::instanceFolder();
  ASSERT_TRUE(own);
  EXPECT_EQ(fs::path(*own).parent_path(), folders.fallback());
  EXPECT_TRUE(isPrivateFolder(*own));
  EXPECT_TRUE(platform::removeInstanceFolder());
  EXPECT_EQ(namesIn(folders.fallback()), std::vector<std::string>{});
}

TEST(InstanceFolder, NothingWithoutATempRoot) {
  PrivateFolders folders;
  writeWholeFile(folders.quorlin(), "not a folder");
  folders.setTmpDir(folders.path() + "/missing");
  EXPECT_FALSE(platform::instanceFolder());
  EXPECT_FALSE(platform::heldInstanceFolder());
}

// What a sweep does with each kind of entry of a temp root.
class TempRootSweep : public testing::Test {
 protected:
  // A folder of that name with a decoded WAV in it, and, when wanted, a lock file.
  std::string folderWithWav(const std::string& name, bool lockFile = true) {
    const std::string folder = root.file(name);
    fs::create_directories(folder + "/tmp");
    writeWholeFile(folder + "/tmp/tmp.wav", "RIFF");
    writeWholeFile(folder + "/11.txt", "TITLE=Song\n\r\n");
    if (lockFile) writeWholeFile(folder + "/lock", "");
    return folder;
  }

  TempFolder root;
  TempFolder outside;
};

TEST_F(TempRootSweep, RemovesOnlyUnlockedFoldersOfTheRightNameAndFollowsNoLink) {
  writeWholeFile(outside.file("keep.wav"), "RIFF");

  // Held by a running Quorlin (here: a lock of this test's own).
  const std::string held = folderWithWav("run-held01");
  platform::InstanceLock holder(held + "/lock");
  ASSERT_EQ(holder.state(), State::Held);
  // Left by a Quorlin that was killed: its lock file held by nobody, or no lock file at all.
  folderWithWav("run-stale1");
  folderWithWav("run-nolock", false);
  // A stale folder with a link inside that points out of the temp root.
  fs::create_symlink(outside.path(), folderWithWav("run-escape") + "/tmp/out");
  // Other names, even close ones.
  for (const char* other : {"run-abc", "run-abcdefg", "run-ab_def", "Run-ABCDEF", "tmp", "mine"})
    folderWithWav(other);
  // Named like an instance folder but not a folder: a link to a folder outside, a file.
  fs::create_symlink(outside.path(), root.file("run-link01"));
  writeWholeFile(root.file("run-file01"), "x");
  // A folder whose lock file is a link out of the temp root.
  const std::string linkedLock = folderWithWav("run-lnklck", false);
  fs::create_symlink(outside.file("keep.wav"), linkedLock + "/lock");
  // A folder of another user.
  const std::string foreign = folderWithWav("run-other1");
  const bool foreignOwned = chown(foreign.c_str(), 65534, 65534) == 0;

  std::vector<std::string> removed = platform::sweepInstanceFolders(root.path());
  std::sort(removed.begin(), removed.end());

  EXPECT_EQ(removed, (std::vector<std::string>{"run-escape", "run-nolock", "run-stale1"}));
  std::vector<std::string> kept = {"Run-ABCDEF",  "mine",       "run-ab_def", "run-abc",
                                   "run-abcdefg", "run-file01", "run-held01", "run-link01",
                                   "run-lnklck",  "run-other1", "tmp"};
  if (!foreignOwned) kept.erase(std::find(kept.begin(), kept.end(), "run-other1"));
  if (!foreignOwned) fs::remove_all(foreign);
  EXPECT_EQ(namesIn(root.path()), kept);
  EXPECT_TRUE(fs::exists(held + "/tmp/tmp.wav")) << "a held folder keeps everything";
  EXPECT_EQ(namesIn(outside.path()), std::vector<std::string>{"keep.wav"});
  EXPECT_EQ(readWholeFile(outside.file("keep.wav")), "RIFF");
  EXPECT_TRUE(fs::is_symlink(root.file("run-link01")));
  EXPECT_TRUE(fs::exists(linkedLock + "/tmp/tmp.wav"));
}

TEST_F(TempRootSweep, AFolderWhoseHolderHasEndedGoes) {
  const std::string folder = folderWithWav("run-ended1");
  {
    platform::InstanceLock holder(folder + "/lock");
    ASSERT_EQ(holder.state(), State::Held);
    EXPECT_TRUE(platform::sweepInstanceFolders(root.path()).empty());
  }
  EXPECT_EQ(platform::sweepInstanceFolders(root.path()), std::vector<std::string>{"run-ended1"});
  EXPECT_EQ(namesIn(root.path()), std::vector<std::string>{});
}

TEST_F(TempRootSweep, ARootThatCannotBeReadRemovesNothing) {
  EXPECT_TRUE(platform::sweepInstanceFolders(root.file("missing")).empty());
  fs::create_symlink(root.path(), outside.file("link"));
  folderWithWav("run-stale1");
  EXPECT_TRUE(platform::sweepInstanceFolders(outside.file("link")).empty())
      << "a temp root given as a link is not followed";
}

// A start sweeps the temp root before it makes its own folder there.
TEST(InstanceFolder, TheFirstUseOfATempRootSweepsIt) {
  PrivateFolders folders;
  ASSERT_EQ(platform::tempRoot(), folders.quorlin());
  fs::create_directories(folders.quorlin() + "/run-stale1/tmp");
  writeWholeFile(folders.quorlin() + "/run-stale1/tmp/tmp.wav", "RIFF");
  const auto own = platform::instanceFolder();
  ASSERT_TRUE(own);
  EXPECT_EQ(namesIn(folders.quorlin()), std::vector<std::string>{fs::path(*own).filename()});
}

// What removing the fallback folder does with what it finds there: a killed Quorlin's leftovers
// go with it; a running Quorlin's folder or lock, a file of the user's own, and a name that is
// not the user's private folder keep it.
struct FallbackCase {
  const char* name;
  // Puts things into (or in place of) the fallback folder; whatever it returns lives through
  // the removal.
  std::function<std::shared_ptr<void>(const std::string& fallback, const TempFolder& outside)> make;
  bool goes;
  std::vector<std::string> left;  // in the fallback folder when it stays
};

// The fallback folder as Quorlin makes it: private.
void makeFallback(const std::string& fallback) {
  ASSERT_EQ(mkdir(fallback.c_str(), 0700), 0) << fallback;
}

std::shared_ptr<void> killedQuorlinsLeftovers(const std::string& fallback) {
  fs::create_directories(fallback + "/run-killed/tmp");
  writeWholeFile(fallback + "/run-killed/tmp/tmp.wav", "RIFF");
  writeWholeFile(fallback + "/run-killed/lock", "");
  writeWholeFile(fallback + "/" + platform::kInstanceLockFileName, "");
  return nullptr;
}

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class FallbackRemoval : public testing::TestWithParam<FallbackCase> {};

TEST_P(FallbackRemoval, GoesOnlyWhenNoRunningQuorlinUsesIt) {
  PrivateFolders folders;
  folders.setTmpDir(folders.path());
  TempFolder outside;
  writeWholeFile(outside.file("keep.wav"), "RIFF");
  const std::string fallback = folders.fallback();
  const auto alive = GetParam().make(fallback, outside);

  EXPECT_EQ(platform::removeUnusedFallbackRoot(), GetParam().goes);

  EXPECT_EQ(fs::exists(fs::symlink_status(fallback)), !GetParam().goes);
  if (!GetParam().goes && fs::is_directory(fs::symlink_status(fallback)))
    EXPECT_EQ(namesIn(fallback), GetParam().left);
  EXPECT_EQ(namesIn(outside.path()), std::vector<std::string>{"keep.wav"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FallbackRemoval,
    testing::Values(
        FallbackCase{
            "NotThere", [](const std::string&, const TempFolder&) { return nullptr; }, true, {}},
        FallbackCase{"Empty",
                     [](const std::string& fallback, const TempFolder&) {
                       makeFallback(fallback);
                       return nullptr;
                     },
                     true,
                     {}},
        FallbackCase{"WhatAKilledQuorlinLeft",
                     [](const std::string& fallback, const TempFolder&) {
                       makeFallback(fallback);
                       return killedQuorlinsLeftovers(fallback);
                     },
                     true,
                     {}},
        FallbackCase{"ARunningQuorlinsFolder",
                     [](const std::string& fallback, const TempFolder&) -> std::shared_ptr<void> {
                       makeFallback(fallback);
                       killedQuorlinsLeftovers(fallback);
                       fs::create_directories(fallback + "/run-alive1/tmp");
                       writeWholeFile(fallback + "/run-alive1/tmp/tmp.wav", "RIFF");
                       return std::make_shared<platform::InstanceLock>(fallback +
                                                                       "/run-alive1/lock");
                     },
                     false,
                     {"run-alive1"}},
        FallbackCase{"ARunningQuorlinsInstanceLock",
                     [](const std::string& fallback, const TempFolder&) -> std::shared_ptr<void> {
                       makeFallback(fallback);
                       return std::make_shared<platform::InstanceLock>(
                           fallback + "/" + platform::kInstanceLockFileName);
                     },
                     false,
                     {platform::kInstanceLockFileName}},
        FallbackCase{"AFileOfTheUsersOwn",
                     [](const std::string& fallback, const TempFolder&) {
                       makeFallback(fallback);
                       writeWholeFile(fallback + "/notes.txt", "mine");
                       return nullptr;
                     },
                     false,
                     {"notes.txt"}},
        FallbackCase{"ALinkToAnotherFolder",
                     [](const std::string& fallback, const TempFolder& outside) {
                       fs::create_directory_symlink(outside.path(), fallback);
                       return nullptr;
                     },
                     false,
                     {}},
        FallbackCase{"AnotherUsersFolder",
                     [](const std::string& fallback, const TempFolder&) {
                       makeFallback(fallback);
                       EXPECT_EQ(chown(fallback.c_str(), 65534, 65534), 0);
                       return nullptr;
                     },
                     false,
                     {}},
        FallbackCase{"OpenToOthers",
                     [](const std::string& fallback, const TempFolder&) {
                       makeFallback(fallback);
                       fs::permissions(fallback, fs::perms::all);
                       killedQuorlinsLeftovers(fallback);
                       return nullptr;
                     },
                     false,
                     {platform::kInstanceLockFileName, "run-killed"}}),
    [](const testing::TestParamInfo<FallbackCase>& info) { return std::string(info.param.name); });

// A start whose temp root is the usual folder also removes the fallback folder that a Quorlin
// killed while the fallback served left behind: no start would look there otherwise.
TEST(InstanceFolder, AStartInTheUsualFolderRemovesAnUnusedFallback) {
  PrivateFolders folders;
  folders.setTmpDir(folders.path());
  makeFallback(folders.fallback());
  killedQuorlinsLeftovers(folders.fallback());
  ASSERT_EQ(platform::tempRoot(), folders.quorlin());
  const auto own = platform::instanceFolder();
  ASSERT_TRUE(own);
  EXPECT_FALSE(fs::exists(folders.fallback()));
}

// The fixed names of earlier versions: only a plain file left unchanged for a day goes.
TEST(OldTempFiles, OnlyPlainFilesUnwrittenForADayGo) {
  const auto old = std::chrono::seconds(platform::kOldTempFileAge) + std::chrono::minutes(5);
  const auto recent = std::chrono::seconds(platform::kOldTempFileAge) - std::chrono::minutes(5);
  struct Case {
    const char* what;
    std::chrono::seconds wavAge, dumpAge;
    bool wavGoes, dumpGoes;
  };
  const Case cases[] = {
      {"both left a day ago", old, old, true, true},
      {"a WAV an earlier version may still encode", recent, old, false, true},
      {"a tag dump written lately", old, recent, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder root;
    fs::create_directory(root.file("tmp"));
    writeWholeFile(root.file("tmp/tmp.wav"), "RIFF");
    writeWholeFile(root.file("11.txt"), "TITLE=Song\n\r\n");
    writeWholeFile(root.file("tmp/other.wav"), "RIFF");
    writeWholeFile(root.file("12.txt"), "x");
    for (const char* path : {"tmp/other.wav", "12.txt"}) ageBy(root.file(path), old);
    ageBy(root.file("tmp/tmp.wav"), c.wavAge);
    ageBy(root.file("11.txt"), c.dumpAge);

    std::vector<std::string> expected;
    if (c.wavGoes) expected.push_back(root.file("tmp/tmp.wav"));
    if (c.dumpGoes) expected.push_back(root.file("11.txt"));
    EXPECT_EQ(platform::removeOldTempFiles(root.path()), expected);
    EXPECT_EQ(fs::exists(root.file("tmp/tmp.wav")), !c.wavGoes);
    EXPECT_EQ(fs::exists(root.file("11.txt")), !c.dumpGoes);
    EXPECT_TRUE(fs::exists(root.file("tmp/other.wav"))) << "only the fixed names";
    EXPECT_TRUE(fs::exists(root.file("12.txt")));
    EXPECT_TRUE(fs::is_directory(root.file("tmp"))) << "an earlier version's run may use it";
  }
}

TEST(OldTempFiles, LinksAndFoldersByThoseNamesStay) {
  TempFolder root, outside;
  writeWholeFile(outside.file("song.wav"), "RIFF");
  ageBy(outside.file("song.wav"), std::chrono::hours(48));
  fs::create_directory(root.file("tmp"));
  fs::create_symlink(outside.file("song.wav"), root.file("tmp/tmp.wav"));
  ageBy(root.file("tmp/tmp.wav"), std::chrono::hours(48));
  fs::create_directory(root.file("11.txt"));
  ageBy(root.file("11.txt"), std::chrono::hours(48));

  EXPECT_TRUE(platform::removeOldTempFiles(root.path()).empty());
  EXPECT_TRUE(fs::is_symlink(root.file("tmp/tmp.wav")));
  EXPECT_EQ(readWholeFile(outside.file("song.wav")), "RIFF");
  EXPECT_TRUE(fs::is_directory(root.file("11.txt")));

  // The folder tmp itself a link: nothing is followed.
  TempFolder other;
  fs::create_directory(other.file("tmp"));
  writeWholeFile(other.file("tmp/tmp.wav"), "RIFF");
  ageBy(other.file("tmp/tmp.wav"), std::chrono::hours(48));
  fs::remove_all(root.file("tmp"));
  fs::create_symlink(other.file("tmp"), root.file("tmp"));
  EXPECT_TRUE(platform::removeOldTempFiles(root.path()).empty());
  EXPECT_TRUE(fs::exists(other.file("tmp/tmp.wav")));
}

}  // namespace
