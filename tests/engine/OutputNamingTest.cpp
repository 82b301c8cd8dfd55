/*
 * Pins down how the engine derives output names from a source path. GetFileName keeps what follows
 * the last forward slash, and GetBaseName cuts that at its first dot. outputFolderOf makes a
 * folder end in exactly one slash, and outputExtension maps a format position to its extension.
 * The naming cases run as one parameterised test over a table.
 */
#include <gtest/gtest.h>

#include "engine/OutputNaming.h"

using engine::GetBaseName;
using engine::GetFileName;

struct NamingCase {
  const char* name;
  std::string path;
  std::string fileName;
  std::string baseName;
};
// Lets googletest print a failing parameter by its case name rather than by its bytes.
void PrintTo(const NamingCase& c, std::ostream* os) { *os << c.name; }

class OutputNaming : public testing::TestWithParam<NamingCase> {};

TEST_P(OutputNaming, TakesTheNameAfterTheLastSlashAndCutsItAtTheFirstDot) {
  EXPECT_EQ(GetFileName(GetParam().path), GetParam().fileName);
  EXPECT_EQ(GetBaseName(GetParam().path), GetParam().baseName);
}

// Only '/' separates folders and only the name's first dot cuts, so "/music/a.b.flac" gives
// "a.b.flac" and "a", and "/music/.flac" gives an empty base name. Blanks and quotes pass through
// untouched.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputNaming,
    testing::Values(NamingCase{"plain", "/m/song.flac", "song.flac", "song"},
                    NamingCase{"onlyTheFirstDotCuts", "/music/a.b.flac", "a.b.flac", "a"},
                    NamingCase{"noDot", "/music/song", "song", "song"},
                    NamingCase{"dotsInFoldersDoNotCount", "/music.d/song", "song", "song"},
                    NamingCase{"nameBeginsWithADot", "/music/.flac", ".flac", ""},
                    NamingCase{"endsInASlash", "/music/", "", ""},
                    NamingCase{"noFolder", "song.flac", "song.flac", "song"},
                    NamingCase{"empty", "", "", ""}, NamingCase{"onlyASlash", "/", "", ""},
                    // A backslash is an ordinary character of a name here.
                    NamingCase{"backslashIsNoSeparator", "/dir\\x.flac", "dir\\x.flac", "dir\\x"},
                    NamingCase{"colonIsNoSeparator", "/m/c:x.flac", "c:x.flac", "c:x"},
                    NamingCase{"utf8Name", "/Müsik/Ünïcödé – ♪.flac", "Ünïcödé – ♪.flac",
                               "Ünïcödé – ♪"},
                    NamingCase{"blanksAndQuotesStay", "/m/a\" -f null -y \"b.flac",
                               "a\" -f null -y \"b.flac", "a\" -f null -y \"b"}),
    [](const auto& info) { return info.param.name; });

// Because the base name stops at the first dot, "a.1.flac" and "a.2.flac" both give "a", so the
// two sources aim at the same output name.
TEST(OutputNaming, TwoSourcesThatAgreeUpToTheFirstDotShareTheirOutputName) {
  EXPECT_EQ(GetBaseName("/m/a.1.flac"), GetBaseName("/m/a.2.flac"));
}

TEST(OutputFolder, GetsOneSlashAtTheEnd) {
  EXPECT_EQ(engine::outputFolderOf("/Out"), "/Out/");
  EXPECT_EQ(engine::outputFolderOf("/Out/"), "/Out/");
  // A trailing backslash is no separator, so it stays and a slash is added after it.
  EXPECT_EQ(engine::outputFolderOf("/My Out\\"), "/My Out\\/");
}

TEST(OutputExtension, NamesTheNineFormatsAndNothingElse) {
  const std::vector<std::string> expected = {".mp3", ".wma", ".ogg", ".wav", ".flac",
                                             ".ac3", ".aac", ".amr", ".mpg"};
  for (int position = 0; position < 9; ++position) {
    EXPECT_EQ(engine::outputExtension(position), expected[position]) << position;
  }
  // -1 and 9 sit just outside the nine positions 0 to 8 and get no extension.
  EXPECT_EQ(engine::outputExtension(-1), std::nullopt);
  EXPECT_EQ(engine::outputExtension(9), std::nullopt);
}
