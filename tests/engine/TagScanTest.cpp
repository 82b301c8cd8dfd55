/*
 * Checks engine::scanTags, which turns a text dump of "KEY=value" lines into four tag values,
 * against a table of dumps. Each row gives a name, the dump and the TITLE, ARTIST, ALBUM and
 * COMMENT the scan must return, and the name shows up both in failure messages and in the
 * generated test name. The rows pin the line rules: a key counts only at the start of a line, in
 * any case, and only as a whole key; a later line overrides an earlier one; a value is kept byte
 * for byte up to the line feed; and a last line without a line feed is dropped. A separate test
 * checks that one scan leaves nothing behind for the next.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/TagScan.h"

namespace {

// One table row; name also becomes the generated test name, so gtest needs it unique and made of
// letters, digits and underscores only.
struct TagScanCase {
  const char* name;
  std::string dump;
  std::string TITLE, ARTIST, ALBUM, COMMENT;
};

// gtest finds this PrintTo by argument-dependent lookup, so a failing row is reported by its name
// instead of as raw bytes of the struct.
void PrintTo(const TagScanCase& c, std::ostream* os) { *os << c.name; }

class TagScanTable : public testing::TestWithParam<TagScanCase> {};

// Each tag is compared on its own, so a failing row shows which of the four came out wrong.
TEST_P(TagScanTable, PicksTheFourTags) {
  const TagScanCase& c = GetParam();
  const engine::TagValues tags = engine::scanTags(c.dump);
  EXPECT_EQ(tags.TITLE, c.TITLE);
  EXPECT_EQ(tags.ARTIST, c.ARTIST);
  EXPECT_EQ(tags.ALBUM, c.ALBUM);
  EXPECT_EQ(tags.COMMENT, c.COMMENT);
}

// Order matters in some rows: ARTIST=Y after ALBUMARTIST=X yields Y, and ALBUMARTIST after ARTIST
// leaves ARTIST at Y. CarriageReturnStaysInTheValue gives "Song\r", because only the line feed
// ends a value.
INSTANTIATE_TEST_SUITE_P(
    Dumps, TagScanTable,
    testing::Values(
        TagScanCase{"AllFour", "TITLE=Song\nARTIST=Band\nALBUM=Disc\nCOMMENT=Nice\n", "Song",
                    "Band", "Disc", "Nice"},
        TagScanCase{"Empty", "", "", "", "", ""},
        TagScanCase{"NoKnownKeys", "GENRE=Rock\nDESCRIPTION=Live\n", "", "", "", ""},
        TagScanCase{"SoxsOwnComment", "Comment=Processed by SoX\n", "", "", "", "Processed by SoX"},
        TagScanCase{"AlbumArtistAfterArtistIsNotArtist", "ARTIST=Y\nALBUMARTIST=X\n", "", "Y", "",
                    ""},
        TagScanCase{"ArtistAfterAlbumArtistWins", "ALBUMARTIST=X\nARTIST=Y\n", "", "Y", "", ""},
        TagScanCase{"SubtitleIsNotTitle", "TITLE=Main\nSUBTITLE=Sub\n", "Main", "", "", ""},
        TagScanCase{"LongerKeysEndingInAKeyAreOtherTags",
                    "TITLE=Real Title\nARTIST=Real Artist\nALBUMARTIST=Various Artists\n"
                    "ALBUM=Real Album\nORIGINALARTIST=Orig\nORIGINALALBUM=Old\nSUBTITLE=Sub\n"
                    "COMMENT=see TITLE=Wrong\n",
                    "Real Title", "Real Artist", "Real Album", "see TITLE=Wrong"},
        TagScanCase{"KeyOnlyAtTheStartOfALine", " TITLE=x\nNOTE: ARTIST=y\n", "", "", "", ""},
        TagScanCase{"LastLineWithoutLineFeedIsNotTaken", "TITLE=Song\nCOMMENT=abc", "Song", "", "",
                    ""},
        TagScanCase{"LaterLineWithoutLineFeedKeepsEarlierValue", "COMMENT=one\nCOMMENT=two", "", "",
                    "", "one"},
        TagScanCase{"KeysInAnyCase", "title=Song\nartist=Band\nAlbum=Disc\ncOmMeNt=Nice\n", "Song",
                    "Band", "Disc", "Nice"},
        TagScanCase{"LaterKeyInAnotherCaseWins", "TITLE=One\ntitle=Two\n", "Two", "", "", ""},
        TagScanCase{"CarriageReturnStaysInTheValue", "TITLE=Song\r\nARTIST=Band\r\n", "Song\r",
                    "Band\r", "", ""},
        TagScanCase{"EmptyValue", "ALBUM=\nTITLE=T\n", "T", "", "", ""},
        TagScanCase{"KeyInsideAValueIsNotAKey", "TITLE=Real\nCOMMENT=see TITLE=Other\n", "Real", "",
                    "", "see TITLE=Other"},
        TagScanCase{"NoTrimming", "ARTIST= Band \n", "", " Band ", "", ""},
        TagScanCase{"ValueRunsToTheNextLineFeedOnly", "ALBUM=a=b\n\nTITLE=x\n", "x", "", "a=b", ""},
        TagScanCase{"KeyAtTheVeryEnd", "TITLE=", "", "", "", ""},
        TagScanCase{"Utf8PassesUnchanged", "TITLE=Grüße\n", "Grüße", "", "", ""}),
    [](const testing::TestParamInfo<TagScanCase>& info) { return info.param.name; });

// Each dump is scanned from nothing: the tags of one file never reach the next.
TEST(TagScan, TagsAreNotCarriedToTheNextFile) {
  // The first dump fills all four tags and the second fills none, so any value found in the second
  // result could only have come from the first scan.
  const engine::TagValues first = engine::scanTags("TITLE=A\nARTIST=B\nALBUM=C\nCOMMENT=D\n");
  ASSERT_EQ(first.TITLE, "A");
  const engine::TagValues second = engine::scanTags("GENRE=Rock\n");
  EXPECT_EQ(second.TITLE, "");
  EXPECT_EQ(second.ARTIST, "");
  EXPECT_EQ(second.ALBUM, "");
  EXPECT_EQ(second.COMMENT, "");
}

}  // namespace
