#include <gtest/gtest.h>

#include <ostream>

#include "engine/TagScan.h"

namespace {

struct TagScanCase {
  const char* name;
  std::string dump;
  std::string TITLE, ARTIST, ALBUM, COMMENT;
};

void PrintTo(const TagScanCase& c, std::ostream* os) { *os << c.name; }

class TagScanTable : public testing::TestWithParam<TagScanCase> {};

TEST_P(TagScanTable, PicksTheFourTags) {
  const TagScanCase& c = GetParam();
  const engine::TagValues tags = engine::scanTags(c.dump);
  EXPECT_EQ(tags.TITLE, c.TITLE);
  EXPECT_EQ(tags.ARTIST, c.ARTIST);
  EXPECT_EQ(tags.ALBUM, c.ALBUM);
  EXPECT_EQ(tags.COMMENT, c.COMMENT);
}

INSTANTIATE_TEST_SUITE_P(
    Dumps, TagScanTable,
    testing::Values(
        TagScanCase{"AllFour", "TITLE=Song\nARTIST=Band\nALBUM=Disc\nCOMMENT=Nice\n", "Song",
                    "Band", "Disc", "Nice"},
        TagScanCase{"Empty", "", "", "", "", ""},
        TagScanCase{"NoKnownKeys", "Comment=Processed by SoX\nGENRE=Rock\n", "", "", "", ""},
        TagScanCase{"AlbumArtistAfterArtistWins", "ARTIST=Y\nALBUMARTIST=X\n", "", "X", "", ""},
        TagScanCase{"ArtistAfterAlbumArtistWins", "ALBUMARTIST=X\nARTIST=Y\n", "", "Y", "", ""},
        TagScanCase{"SubtitleSetsTitle", "TITLE=Main\nSUBTITLE=Sub\n", "Sub", "", "", ""},
        TagScanCase{"LastLineWithoutLineFeedIsNotTaken", "TITLE=Song\nCOMMENT=abc", "Song", "", "",
                    ""},
        TagScanCase{"LaterLineWithoutLineFeedKeepsEarlierValue", "COMMENT=one\nCOMMENT=two", "", "",
                    "", "one"},
        TagScanCase{"LowerCaseKeysAreNotFound", "title=Song\nartist=Band\nAlbum=Disc\n", "", "", "",
                    ""},
        TagScanCase{"CarriageReturnStaysInTheValue", "TITLE=Song\r\nARTIST=Band\r\n", "Song\r",
                    "Band\r", "", ""},
        TagScanCase{"EmptyValue", "ALBUM=\nTITLE=T\n", "T", "", "", ""},
        TagScanCase{"KeyInsideAValueCounts", "COMMENT=see TITLE=Other\n", "Other", "", "",
                    "see TITLE=Other"},
        TagScanCase{"NoTrimming", "ARTIST= Band \n", "", " Band ", "", ""},
        TagScanCase{"ValueRunsToTheNextLineFeedOnly", "ALBUM=a=b\n\nTITLE=x\n", "x", "", "a=b", ""},
        TagScanCase{"KeyAtTheVeryEnd", "TITLE=", "", "", "", ""},
        TagScanCase{"Utf8PassesUnchanged", "TITLE=Grüße\n", "Grüße", "", "", ""}),
    [](const testing::TestParamInfo<TagScanCase>& info) { return info.param.name; });

// Each dump is scanned from nothing: the tags of one file never reach the next.
TEST(TagScan, TagsAreNotCarriedToTheNextFile) {
  const engine::TagValues first = engine::scanTags("TITLE=A\nARTIST=B\nALBUM=C\nCOMMENT=D\n");
  ASSERT_EQ(first.TITLE, "A");
  const engine::TagValues second = engine::scanTags("Comment=Processed by SoX\n");
  EXPECT_EQ(second.TITLE, "");
  EXPECT_EQ(second.ARTIST, "");
  EXPECT_EQ(second.ALBUM, "");
  EXPECT_EQ(second.COMMENT, "");
}

}  // namespace
