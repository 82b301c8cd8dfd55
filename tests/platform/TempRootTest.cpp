#include "platform/TempRoot.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "support/PrivateFolders.h"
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

// A refused folder: the reason is told, nothing is written into it, and a fresh private folder
// serves instead, the same one for every call.
struct Refused {
  const char* name;
  std::function<void(const std::string& folder, const TempFolder& elsewhere)> make;
  const char* why;
};

class RefusedTempRoot : public testing::TestWithParam<Refused> {};

TEST_P(RefusedTempRoot, AFreshPrivateFolderServesAndTheReasonIsKept) {
  PrivateFolders folders;
  folders.setTmpDir(folders.path());
  TempFolder elsewhere;
  GetParam().make(folders.quorlin(), elsewhere);
  const mode_t before = modeOf(folders.quorlin());

  const auto refusal = platform::tempRootRefusal();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->refused, folders.quorlin());
  EXPECT_NE(refusal->why.find(GetParam().why), std::string::npos) << refusal->why;
  const auto root = platform::tempRoot();
  ASSERT_TRUE(root);
  EXPECT_EQ(*root, refusal->used);
  EXPECT_EQ(root->rfind(folders.path() + "/quorlin-", 0), 0u) << *root;
  EXPECT_TRUE(isPrivateFolder(*root));
  EXPECT_EQ(platform::tempRoot(), root);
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

// When not even a fresh folder can be made there is no temp root, and the refusal says so.
TEST(TempRoot, NothingWhenNoPrivateFolderCanBeHad) {
  PrivateFolders folders;
  writeWholeFile(folders.quorlin(), "not a folder");
  folders.setTmpDir(folders.path() + "/missing");
  EXPECT_FALSE(platform::tempRoot());
  const auto refusal = platform::tempRootRefusal();
  ASSERT_TRUE(refusal);
  EXPECT_EQ(refusal->used, "");
}

// The lock lies in the runtime folder; without one (or with one refused), in the temp root.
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
}
