#include "platform/TempRoot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "support/FileModesObeyed.h"
#include "support/PrivateFolders.h"
#include "support/PrivateMount.h"
#include "support/TempFolder.h"

namespace {

// Sets one environment variable (or unsets it, given nothing) for the life of the object.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

mode_t modeOf(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

bool isPrivateFolder(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 0777) == 0700;
}

}  // namespace

TEST(TempRoot, IsTheCacheFolderMadePrivateWhenMissing) {
  PrivateFolders folders;
  EXPECT_EQ(platform::preferredTempRoot(), folders.quorlin());
  EXPECT_EQ(platform::tempRoot(), folders.quorlin());
  EXPECT_TRUE(isPrivateFolder(folders.quorlin()));
  EXPECT_FALSE(platform::tempRootRefusal());
  EXPECT_EQ(platform::tempRoot(), folders.quorlin());  // an existing private folder is taken
}

// Without XDG_CACHE_HOME the folder lies in ~/.cache, which is made (private) when missing.
TEST(TempRoot, DefaultsToTheHomeCacheFolder) {
  TempFolder home;
  ScopedVariable cache("XDG_CACHE_HOME", std::nullopt);
  ScopedVariable homeVariable("HOME", home.path());
  EXPECT_EQ(platform::tempRoot(), home.file(".cache/quorlin"));
  EXPECT_TRUE(isPrivateFolder(home.file(".cache")));
  EXPECT_TRUE(isPrivateFolder(home.file(".cache/quorlin")));
}

// A refused folder: the reason is told, nothing is written into it, and the user's own folder in
// the system's temporary folder serves instead, made private.
struct Refused {
  const char* name;
  std::function<void(const std::string& folder, const TempFolder& elsewhere)> make;
  const char* why;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class RefusedTempRoot : public testing::TestWithParam<Refused> {};

TEST_P(RefusedTempRoot, TheUsersFolderInTheSystemsTemporaryFolderServesAndTheReasonIsKept) {
  PrivateFolders folders;
  folders.setTmpDir(folders.path());
  TempFolder elsewhere;
  GetParam().make(folders.quorlin(), elsewhere);
  const mode_t before = modeOf(folders.quorlin());

  const auto refusal = platform::tempRootRefusal();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->refused, folders.quorlin());
  EXPECT_NE(refusal->why.find(GetParam().why), std::string::npos) << refusal->why;
  EXPECT_EQ(refusal->fallback, folders.fallback());
  EXPECT_TRUE(refusal->fallbackServes()) << refusal->fallbackWhy;
  EXPECT_EQ(platform::tempRoot(), folders.fallback());
  EXPECT_TRUE(isPrivateFolder(folders.fallback()));
  EXPECT_EQ(modeOf(folders.quorlin()), before);
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedTempRoot,
    testing::Values(Refused{"Link",
                            [](const std::string& folder, const TempFolder& elsewhere) {
                              ASSERT_EQ(symlink(elsewhere.path().c_str(), folder.c_str()), 0);
                            },
                            "symbolic link"},
                    Refused{"AnotherUsers",
                            [](const std::string& folder, const TempFolder&) {
                              ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
                              ASSERT_EQ(chown(folder.c_str(), getuid() + 1, getgid()), 0);
                            },
                            "another user"},
                    Refused{"OpenToOthers",
                            [](const std::string& folder, const TempFolder&) {
                              ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
                              ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
                            },
                            "open to other users"},
                    Refused{"PlainFile",
                            [](const std::string& folder, const TempFolder&) {
                              writeWholeFile(folder, "not a folder");
                            },
                            "not a folder"}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// A folder that cannot be made is refused with the system's own words for why the mkdir failed
// (not what a later look at the missing folder says). Root writes past file modes: the faults are
// a read-only mount and, for a folder of another user, permission bits this thread obeys.
struct Unmakeable {
  const char* name;
  // Sets the cache folder's parent (cacheHome, with home for ~/.cache) up to refuse; returns
  // what refuses it while it lives, or nothing when that cannot be done here.
  std::function<std::shared_ptr<void>(const std::string& cacheHome, const std::string& home,
                                      std::string* skip)>
      make;
  bool viaHome;  // XDG_CACHE_HOME unset: the folder is ~/.cache/quorlin, its parent made first
  const char* why;
};

std::shared_ptr<void> readOnlyMount(const std::string& folder, std::string* skip) {
  auto mount = std::make_shared<PrivateMount>(folder, "size=64k", /*readOnly=*/true);
  if (!mount->ok()) *skip = mount->why();
  return mount;
}

void PrintTo(const Unmakeable& c, std::ostream* os) { *os << c.name; }

class UnmakeableTempRoot : public testing::TestWithParam<Unmakeable> {};

TEST_P(UnmakeableTempRoot, IsRefusedWithTheReasonTheSystemGave) {
  PrivateFolders folders;
  folders.setTmpDir(folders.path());
  const std::string cacheHome = folders.path() + "/cache";
  const std::string home = folders.path() + "/home";
  ASSERT_EQ(mkdir(cacheHome.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(home.c_str(), 0700), 0);
  folders.setCacheHome(cacheHome);
  ScopedVariable homeVariable("HOME", home);
  std::optional<ScopedVariable> noCache;
  if (GetParam().viaHome) noCache.emplace("XDG_CACHE_HOME", std::nullopt);
  std::string skip;
  const auto refusing = GetParam().make(cacheHome, home, &skip);
  if (!skip.empty()) GTEST_SKIP() << skip;

  const auto refusal = platform::tempRootRefusal();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->refused,
            GetParam().viaHome ? home + "/.cache/quorlin" : cacheHome + "/quorlin");
  EXPECT_EQ(refusal->why, std::string("it cannot be made: ") + GetParam().why);
  EXPECT_EQ(platform::tempRoot(), folders.fallback()) << "the user's own fallback serves";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UnmakeableTempRoot,
    testing::Values(Unmakeable{"ReadOnlyFileSystem",
                               [](const std::string& cacheHome, const std::string&,
                                  std::string* skip) { return readOnlyMount(cacheHome, skip); },
                               false, "Read-only file system"},
                    Unmakeable{"FolderOfAnotherUser",
                               [](const std::string& cacheHome, const std::string&,
                                  std::string* skip) -> std::shared_ptr<void> {
                                 EXPECT_EQ(chown(cacheHome.c_str(), 65534, 65534), 0);
                                 EXPECT_EQ(chmod(cacheHome.c_str(), 0755), 0);
                                 auto obeyed = std::make_shared<FileModesObeyed>();
                                 if (!obeyed->ok())
                                   *skip = "file modes cannot be made to bind this thread";
                                 return obeyed;
                               },
                               false, "Permission denied"},
                    Unmakeable{"HomeOnAReadOnlyFileSystemWithoutDotCache",
                               [](const std::string&, const std::string& home, std::string* skip) {
                                 return readOnlyMount(home, skip);
                               },
                               true, "Read-only file system"}),
    [](const testing::TestParamInfo<Unmakeable>& info) { return std::string(info.param.name); });

// The fallback is one folder per user, the same for every start: named after the user's number
// in $TMPDIR (an absolute one), else /tmp.
TEST(FallbackTempRoot, IsTheUsersNumberInTheSystemsTemporaryFolder) {
  const std::string own = "quorlin-" + std::to_string(getuid());
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "/tmp/" + own},   {"relative/tmp", "/tmp/" + own},   {"", "/tmp/" + own},
      {"/var/tmp", "/var/tmp/" + own}, {"/var/tmp//", "/var/tmp/" + own},
  };
  for (const auto& [tmpDir, expected] : cases) {
    ScopedVariable variable("TMPDIR", tmpDir);
    EXPECT_EQ(platform::fallbackTempRoot(), expected) << tmpDir.value_or("(unset)");
  }
}

// When the fallback cannot serve either there is no temp root, and the refusal says why, in the
// system's words where the system refused.
struct FallbackRefused {
  const char* name;
  std::function<void(PrivateFolders& folders)> make;
  const char* why;
};

void PrintTo(const FallbackRefused& c, std::ostream* os) { *os << c.name; }

class RefusedFallback : public testing::TestWithParam<FallbackRefused> {};

TEST_P(RefusedFallback, LeavesNoTempRootAndSaysWhy) {
  PrivateFolders folders;
  writeWholeFile(folders.quorlin(), "not a folder");
  folders.setTmpDir(folders.path());
  GetParam().make(folders);
  EXPECT_FALSE(platform::tempRoot());
  const auto refusal = platform::tempRootRefusal();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->why, "it is not a folder");
  EXPECT_FALSE(refusal->fallbackServes());
  EXPECT_EQ(refusal->fallbackWhy, GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedFallback,
    testing::Values(FallbackRefused{"NoSystemTemporaryFolder",
                                    [](PrivateFolders& folders) {
                                      folders.setTmpDir(folders.path() + "/missing");
                                    },
                                    "it cannot be made: No such file or directory"},
                    FallbackRefused{"TakenByAnotherUser",
                                    [](PrivateFolders& folders) {
                                      ASSERT_EQ(mkdir(folders.fallback().c_str(), 0700), 0);
                                      ASSERT_EQ(chown(folders.fallback().c_str(), 65534, 65534), 0);
                                    },
                                    "it belongs to another user"},
                    FallbackRefused{
                        "ALink",
                        [](PrivateFolders& folders) {
                          ASSERT_EQ(symlink(folders.path().c_str(), folders.fallback().c_str()), 0);
                        },
                        "it is a symbolic link"}),
    [](const testing::TestParamInfo<FallbackRefused>& info) {
      return std::string(info.param.name);
    });

// The lock lies in the runtime folder; without one (or with one refused), in the temp root: the
// one fallback folder of the user when the cache folder is refused too.
TEST(LockFolder, IsTheRuntimeFolderElseTheTempRoot) {
  PrivateFolders folders;
  TempFolder runtime;
  {
    ScopedVariable variable("XDG_RUNTIME_DIR", runtime.path());
    EXPECT_EQ(platform::lockFolder(), runtime.file("quorlin"));
    EXPECT_TRUE(isPrivateFolder(runtime.file("quorlin")));
  }
  {
    ScopedVariable variable("XDG_RUNTIME_DIR", std::nullopt);
    EXPECT_EQ(platform::lockFolder(), folders.quorlin());
  }
  ASSERT_EQ(chmod(runtime.file("quorlin").c_str(), 0755), 0);
  ScopedVariable variable("XDG_RUNTIME_DIR", runtime.path());
  EXPECT_EQ(platform::lockFolder(), folders.quorlin());

  ASSERT_EQ(chmod(folders.quorlin().c_str(), 0755), 0);
  folders.setTmpDir(folders.path());
  EXPECT_EQ(platform::lockFolder(), folders.fallback());
  ScopedVariable noRuntime("XDG_RUNTIME_DIR", std::nullopt);
  EXPECT_EQ(platform::lockFolder(), folders.fallback());
}
