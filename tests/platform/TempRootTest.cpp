#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/TempRoot.h"
#include "support/TempFolder.h"

namespace {

// Points XDG_RUNTIME_DIR at a test folder for the life of the object.
class RuntimeDir {
 public:
  explicit RuntimeDir(const std::string& dir) {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    if (old) old_ = old;
    had_ = old != nullptr;
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
  }
  ~RuntimeDir() {
    if (had_) {
      setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }

 private:
  std::string old_;
  bool had_ = false;
};

}  // namespace

TEST(TempRoot, IsMadePrivateWhenMissing) {
  TempFolder dir;
  RuntimeDir env(dir.path());
  std::string why;
  auto root = platform::tempRoot(&why);
  ASSERT_TRUE(root) << why;
  EXPECT_EQ(*root, dir.file("quorlin"));
  struct stat st {};
  ASSERT_EQ(stat(root->c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(platform::tempRoot());  // an existing private folder is taken as it is
}

TEST(TempRoot, RefusesALink) {
  TempFolder dir;
  TempFolder elsewhere;
  ASSERT_EQ(symlink(elsewhere.path().c_str(), dir.file("quorlin").c_str()), 0);
  RuntimeDir env(dir.path());
  std::string why;
  EXPECT_FALSE(platform::tempRoot(&why));
  EXPECT_NE(why.find("link"), std::string::npos) << why;
}

TEST(TempRoot, RefusesAFolderOfAnotherUser) {
  TempFolder dir;
  ASSERT_EQ(mkdir(dir.file("quorlin").c_str(), 0700), 0);
  ASSERT_EQ(chown(dir.file("quorlin").c_str(), getuid() + 1, getgid()), 0);
  RuntimeDir env(dir.path());
  std::string why;
  EXPECT_FALSE(platform::tempRoot(&why));
  EXPECT_NE(why.find("another user"), std::string::npos) << why;
}

TEST(TempRoot, RefusesAFolderOpenToOthers) {
  TempFolder dir;
  ASSERT_EQ(mkdir(dir.file("quorlin").c_str(), 0700), 0);
  ASSERT_EQ(chmod(dir.file("quorlin").c_str(), 0777), 0);
  RuntimeDir env(dir.path());
  EXPECT_FALSE(platform::tempRoot());
}
