/*
 * Tests writing a whole file atomically and reading it back, failure when the target's folder is
 * missing or is a file or the target is a folder, and which paths count as regular files. Each
 * test works in its own TempFolder, and entriesIn shows that a failed or finished write leaves no
 * extra entry there.
 */
#include "platform/FileAccess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/TempFolder.h"

namespace {

// Counts only direct entries; directory_iterator throws if the folder cannot be opened.
size_t entriesIn(const std::string& folder) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

TEST(FileAccess, WritesAndReadsBackEveryByte) {
  TempFolder dir;
  // The length argument keeps the embedded NUL and everything after it; without it the string
  // would end after "a".
  const std::string bytes("a\0b\r\n\xff", 6);
  ASSERT_TRUE(platform::writeFileAtomically(dir.file("f"), bytes));
  EXPECT_EQ(platform::readFileBytes(dir.file("f")), bytes);
  ASSERT_TRUE(platform::writeFileAtomically(dir.file("f"), ""));
  EXPECT_EQ(platform::readFileBytes(dir.file("f")), "");
  EXPECT_EQ(entriesIn(dir.path()), 1u);  // no temporary file left beside it
}

TEST(FileAccess, AWriteIntoAFolderThatCannotExistFails) {
  TempFolder dir;
  writeWholeFile(dir.file("plain"), "x");
  EXPECT_FALSE(platform::writeFileAtomically(dir.file("plain") + "/f", "new"));
  EXPECT_FALSE(platform::writeFileAtomically(dir.file("missing") + "/f", "new"));
  EXPECT_EQ(readWholeFile(dir.file("plain")), "x");
  EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(FileAccess, AFolderInTheWayIsNotReplaced) {
  TempFolder dir;
  std::filesystem::create_directory(dir.file("f"));
  EXPECT_FALSE(platform::writeFileAtomically(dir.file("f"), "new"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("f")));
  EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(FileAccess, OnlyRegularFilesExist) {
  TempFolder dir;
  writeWholeFile(dir.file("file"), "x");
  std::filesystem::create_directory(dir.file("folder"));
  ASSERT_EQ(symlink(dir.file("file").c_str(), dir.file("link").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("gone").c_str(), dir.file("dangling").c_str()), 0);
  EXPECT_TRUE(platform::isRegularFile(dir.file("file")));
  // A link to a regular file counts while a dangling link does not, so the check follows links.
  EXPECT_TRUE(platform::isRegularFile(dir.file("link")));
  EXPECT_FALSE(platform::isRegularFile(dir.file("folder")));
  EXPECT_FALSE(platform::isRegularFile(dir.file("dangling")));
  EXPECT_FALSE(platform::isRegularFile(dir.file("gone")));
  EXPECT_FALSE(platform::readFileBytes(dir.file("gone")));
}

}  // namespace
