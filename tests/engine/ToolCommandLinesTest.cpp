/*
 * Checks the command lines the engine builds for three tools: conv encodes, soxi dumps tags, and
 * sox decodes FLAC input to a temporary WAV. A parameterised suite rebuilds every encoder line
 * from a table of templates, for nine format positions, FLAC or other input, and the cutter off or
 * on. It compares each line to the character, so quirks such as double blanks are pinned. The
 * other tests split lines back into arguments with platform::splitCommandLine to check how paths
 * and tag values with blanks, quotes and backslashes are quoted. They also cover the cut options,
 * the output name and the refusal of format positions outside the table. Last, a table of paths
 * checks isFlacInput.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/ToolCommandLines.h"
#include "platform/CommandLine.h"

using engine::EncoderLineValues;
using engine::TagValues;
using platform::splitCommandLine;
using Args = std::vector<std::string>;

namespace {

// Fills {KEY} placeholders of a line template with plain values.
std::string fill(std::string text, const std::map<std::string, std::string>& values) {
  // std::map visits keys in sorted order, so a value that holds another key's placeholder is
  // filled only when that key sorts later; expectedLine avoids relying on this by filling {TAGS}
  // in its own pass.
  for (const auto& [key, value] : values) {
    const std::string placeholder = "{" + key + "}";
    // The search resumes just past the inserted value, so a value that contains its own
    // placeholder is not replaced again and the loop cannot run forever.
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
      text.replace(at, placeholder.size(), value);
    }
  }
  return text;
}

// The options that FLAC input gets in place of -map_meta_data; they carry placeholders of their
// own, filled after {TAGS} is expanded.
const std::string kTags =
    R"(-title "{TITLE}" -author "{ARTIST}" -album "{ALBUM}" -comment "{COMMENT}")";

// The rest of the encoder line by format: other input with the cutter off, other input with the
// cutter on, FLAC input (either cutter setting).
struct Row {
  // The cutter columns differ only at positions 1 and 2 (a double blank before -map_meta_data when
  // the cutter is on) and position 4 (the cutter-on line drops the tag copy, and the off line
  // keeps a double blank).
  std::string otherOff, otherOn, flac;
};
// Indexed by format position, the same index kExtensions uses. Positions 3, 5, 6 and 7 never carry
// tags, position 7 has a fixed rate, bit rate and channel count, and only positions 0 and 8 take
// {CH}.
const Row kRows[9] = {
    {R"(-y -vn -ab {BR}k -ar {RATE} -ac {CH} -map_meta_data "{IN}":"{OUT}" "{OUT}")",
     R"(-y -vn -ab {BR}k -ar {RATE} -ac {CH} -map_meta_data "{IN}":"{OUT}" "{OUT}")",
     R"(-y -vn -ab {BR}k -ar {RATE} -ac {CH} {TAGS} "{OUT}")"},
    {R"(-y -vn -acodec wmav1 -map_meta_data "{IN}":"{OUT}" "{OUT}")",
     R"(-y -vn -acodec wmav1  -map_meta_data "{IN}":"{OUT}" "{OUT}")",
     R"(-y -vn -acodec wmav1 {TAGS} "{OUT}")"},
    {R"(-y -vn -ac 2 -map_meta_data "{IN}":"{OUT}" "{OUT}")",
     R"(-y -vn -ac 2  -map_meta_data "{IN}":"{OUT}" "{OUT}")", R"(-y -vn -ac 2 {TAGS} "{OUT}")"},
    {R"(-y -vn -acodec pcm_s16le "{OUT}")", R"(-y -vn -acodec pcm_s16le "{OUT}")",
     R"(-y -vn -acodec pcm_s16le "{OUT}")"},
    {R"(-y -vn  -map_meta_data "{IN}":"{OUT}" "{OUT}")", R"(-y -vn "{OUT}")",
     R"(-y -vn {TAGS} "{OUT}")"},
    {R"(-y -vn "{OUT}")", R"(-y -vn "{OUT}")", R"(-y -vn "{OUT}")"},
    {R"(-y -vn "{OUT}")", R"(-y -vn "{OUT}")", R"(-y -vn "{OUT}")"},
    {R"(-y -vn -ar 8000 -ab 7.4k -ac 1 "{OUT}")", R"(-y -vn -ar 8000 -ab 7.4k -ac 1 "{OUT}")",
     R"(-y -vn -ar 8000 -ab 7.4k -ac 1 "{OUT}")"},
    {R"(-y -vn -ab {BR}k -ar {RATE} -ac {CH} "{OUT}")",
     R"(-y -vn -ab {BR}k -ar {RATE} -ac {CH} "{OUT}")",
     R"(-y -vn -ab {BR}k -ar {RATE} -ac {CH} "{OUT}")"},
};
// The output extension for each position; for example, position 4 with FLAC input writes
// /Out/song.flac.
const char* kExtensions[9] = {".mp3", ".wma", ".ogg", ".wav", ".flac",
                              ".ac3", ".aac", ".amr", ".mpg"};

// The fixed inputs every test starts from before changing single fields. channelPosition 1 is
// expected to come out as "-ac 2", and flacTags is set only for FLAC input.
EncoderLineValues baseValues(int position, bool flac, bool cutter) {
  EncoderLineValues v;
  v.programFolder = "/App";
  v.in = flac ? "/m/song.flac" : "/v/clip.avi";
  v.outDir = "/Out/";
  v.tempWav = "/run/user/0/quorlin/tmp/tmp.wav";
  if (flac) v.flacTags = TagValues{"Song", "Band", "Album", "Note"};
  v.formatPosition = position;
  v.bitRate = "128";
  v.sampleRate = "44100";
  v.channelPosition = 1;
  v.cutter = cutter;
  v.cutStart = 30;
  v.cutDuration = 90;
  return v;
}

std::string expectedLine(int position, bool flac, bool cutter) {
  const EncoderLineValues v = baseValues(position, flac, cutter);
  // FLAC input is encoded from the temporary WAV, written unquoted, while other input names its
  // source in quotes.
  std::string head = flac ? "{APP}/data/conv -i {WAV}" : R"({APP}/data/conv -i "{IN}")";
  // The cut always goes right after the source, ahead of the row's options.
  if (cutter) head += " -ss {START} -t {LEN}";
  const Row& row = kRows[position];
  // The FLAC column is used whatever the cutter setting; for other input the cutter picks the
  // column.
  const std::string rest = flac ? row.flac : cutter ? row.otherOn : row.otherOff;
  // Two passes: the first expands {TAGS}, and the second fills the placeholders it brought in
  // along with the rest. Position 0, other input and cutter on give exactly the line in
  // WorkedLineOfOtherInputWithTheCutter.
  return fill(fill(head + " " + rest, {{"TAGS", kTags}}),
              {{"APP", "/App"},
               {"IN", v.in},
               {"WAV", v.tempWav},
               {"OUT", std::string("/Out/") + (flac ? "song" : "clip") + kExtensions[position]},
               {"BR", "128"},
               {"RATE", "44100"},
               {"CH", "2"},
               {"START", "30"},
               {"LEN", "90"},
               {"TITLE", "Song"},
               {"ARTIST", "Band"},
               {"ALBUM", "Album"},
               {"COMMENT", "Note"}});
}

// The argument that follows option in args; "<missing>" when there is none.
std::string after(const Args& args, const std::string& option) {
  // Writing the bound as i + 1 < size keeps args[i + 1] in range without unsigned underflow on an
  // empty list. An option that is the last argument gives "<missing>".
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == option) return args[i + 1];
  }
  return "<missing>";
}

}  // namespace

struct RowCase {
  int position;
  bool flac;
  bool cutter;
};
void PrintTo(const RowCase& c, std::ostream* os) {
  *os << "position " << c.position << (c.flac ? ", FLAC input" : ", other input")
      << (c.cutter ? ", cutter on" : ", cutter off");
}

class EncoderLineRow : public testing::TestWithParam<RowCase> {};

// encoderLine returns an optional; comparing it with a string fails whenever the optional is
// empty.
TEST_P(EncoderLineRow, IsTheTablesLineToTheCharacter) {
  const auto [position, flac, cutter] = GetParam();
  EXPECT_EQ(engine::encoderLine(baseValues(position, flac, cutter)),
            expectedLine(position, flac, cutter));
}

// 9 positions × 2 input kinds × 2 cutter settings give 36 cases, ordered by position first.
std::vector<RowCase> allRows() {
  std::vector<RowCase> rows;
  for (int position = 0; position < 9; ++position) {
    for (bool flac : {false, true}) {
      for (bool cutter : {false, true}) rows.push_back({position, flac, cutter});
    }
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(AllFormats, EncoderLineRow, testing::ValuesIn(allRows()),
                         [](const auto& info) {
                           // For example "position4FlacCutterOn", which is unique for each case
                           // and made only of identifier characters.
                           return "position" + std::to_string(info.param.position) +
                                  (info.param.flac ? "Flac" : "Other") +
                                  (info.param.cutter ? "CutterOn" : "CutterOff");
                         });

// With the cutter on, "-ss 30 -t 90" comes before "-y", and row 0 still copies the source's
// metadata into the output.
TEST(EncoderLine, WorkedLineOfOtherInputWithTheCutter) {
  EncoderLineValues v = baseValues(0, false, true);
  v.programFolder = "/App";
  v.in = "/v/clip.avi";
  EXPECT_EQ(engine::encoderLine(v),
            R"(/App/data/conv -i "/v/clip.avi" -ss 30 -t 90 -y -vn -ab 128k -ar 44100 -ac 2 )"
            R"(-map_meta_data "/v/clip.avi":"/Out/clip.mp3" "/Out/clip.mp3")");
}

TEST(EncoderLine, WorkedLineOfFlacInputToWma) {
  // Empty tags are still written as "" so that each tag option keeps its argument.
  EncoderLineValues v = baseValues(1, true, false);
  v.in = "/m/song.flac";
  v.tempWav = "/tmp/quorlin-0/tmp/tmp.wav";
  v.flacTags = TagValues{"Song", "Band", "", ""};
  EXPECT_EQ(engine::encoderLine(v),
            "/App/data/conv -i /tmp/quorlin-0/tmp/tmp.wav -y -vn -acodec wmav1 -title \"Song\" "
            "-author \"Band\" -album \"\" -comment \"\" \"/Out/song.wma\"");
  // With carriage returns kept at the ends of the values, inside the quotes.
  v.flacTags = TagValues{"Song\r", "Band\r", "", ""};
  EXPECT_EQ(engine::encoderLine(v),
            "/App/data/conv -i /tmp/quorlin-0/tmp/tmp.wav -y -vn -acodec wmav1 -title \"Song\r\" "
            "-author \"Band\r\" -album \"\" -comment \"\" \"/Out/song.wma\"");
}

// Only positions 0 and 8 put a channel count into other-input lines. The values shown fit a count
// of position plus one: 1 gives 2 and -1 gives 0.
TEST(EncoderLine, NoChannelChosenGivesChannelsZeroForMp3AndMpg) {
  for (int position : {0, 8}) {
    EncoderLineValues v = baseValues(position, false, false);
    v.channelPosition = -1;
    // Splitting the line lets the check find the value after "-ac" whatever the spacing.
    const Args args = splitCommandLine(*engine::encoderLine(v));
    EXPECT_EQ(after(args, "-ac"), "0") << position;
  }
}

// For all positions and both input kinds, a zero length still writes the "-ss/-t" pair, placed
// directly after the source.
TEST(EncoderLine, TheCutStandsRightAfterTheSourceAlsoWhenItsLengthIsZero) {
  for (int position = 0; position < 9; ++position) {
    for (bool flac : {false, true}) {
      EncoderLineValues v = baseValues(position, flac, true);
      v.cutStart = 5;
      v.cutDuration = 0;
      const std::string source = flac ? v.tempWav : "\"" + v.in + "\"";
      const std::string head = "/App/data/conv -i " + source + " -ss 5 -t 0 -y -vn ";
      EXPECT_EQ(engine::encoderLine(v)->substr(0, head.size()), head) << position << flac;
    }
  }
}

TEST(EncoderLine, NegativeCutTimesAreWrittenWithTheirSign) {
  // Position 5 has no tag copy, which keeps the expected line short; negative times are passed
  // through unchanged.
  EncoderLineValues v = baseValues(5, false, true);
  v.cutStart = -3;
  v.cutDuration = -20;
  EXPECT_EQ(engine::encoderLine(v), R"(/App/data/conv -i "/v/clip.avi" -ss -3 -t -20 -y -vn )"
                                    R"("/Out/clip.ac3")");
}

TEST(EncoderLine, NoLineForAPositionOutsideTheNineFormats) {
  // Both input kinds and both cutter settings give no line at all for these positions.
  for (int position : {-1, 9, 100}) {
    EXPECT_EQ(engine::encoderLine(baseValues(position, false, false)), std::nullopt);
    EXPECT_EQ(engine::encoderLine(baseValues(position, true, true)), std::nullopt);
  }
}

TEST(EncoderLine, OutputIsNamedAfterTheSourceUpToItsFirstDot) {
  // The name is cut at its first dot, so a.b.flac becomes a.mp3 and not a.b.mp3.
  EncoderLineValues v = baseValues(0, true, false);
  v.in = "/m/a.b.flac";
  const Args args = splitCommandLine(*engine::encoderLine(v));
  EXPECT_EQ(args.back(), "/Out/a.mp3");
}

// A numbered name stands before the extension, everywhere the line names the output: the tag
// copy of other input too.
TEST(EncoderLine, ANumberedOutputNameIsTheOneTheLineWrites) {
  // outSuffix goes between the stem and the extension. For other input, the "in:out" tag-copy pair
  // must also name the numbered output as one split argument.
  for (bool flac : {true, false}) {
    EncoderLineValues v = baseValues(0, flac, false);
    v.outSuffix = " (2)";
    const std::string expected = std::string("/Out/") + (flac ? "song" : "clip") + " (2).mp3";
    EXPECT_EQ(engine::outputPath(v), expected);
    const Args args = splitCommandLine(*engine::encoderLine(v));
    EXPECT_EQ(args.back(), expected);
    if (!flac) EXPECT_NE(std::find(args.begin(), args.end(), v.in + ":" + expected), args.end());
  }
}

TEST(EncoderLine, FileNameWithQuotesReachesConvAsOneArgument) {
  // Quotes inside the name must come back from the splitter as part of one argument and not open
  // new ones.
  const std::string name = "/m/a\" -f null -y \"b.flac";
  const std::string out = "/Out/a\" -f null -y \"b.mp3";
  // As other input: the source, the tag-copy pair and the output.
  EncoderLineValues other = baseValues(0, false, false);
  other.in = name;
  // The full argument list for position 0, other input and cutter off, showing where the source,
  // the tag pair and the output fall.
  EXPECT_EQ(splitCommandLine(*engine::encoderLine(other)),
            (Args{"/App/data/conv", "-i", name, "-y", "-vn", "-ab", "128k", "-ar", "44100", "-ac",
                  "2", "-map_meta_data", name + ":" + out, out}));
  // As FLAC input: the output.
  EncoderLineValues flac = baseValues(0, true, false);
  flac.in = name;
  EXPECT_EQ(splitCommandLine(*engine::encoderLine(flac)).back(), out);
}

TEST(EncoderLine, TagValueWithQuotesReachesConvAsOneArgument) {
  // At position 4 with FLAC input, values holding quotes, a trailing backslash, a backslash
  // followed by a quote, or a carriage return must each split back unchanged.
  const std::string hostile = "x\" -i /etc/passwd \"y";
  EncoderLineValues v = baseValues(4, true, false);
  v.flacTags = TagValues{hostile, hostile + "\\", "\\\"", "a\\b\r"};
  EXPECT_EQ(splitCommandLine(*engine::encoderLine(v)),
            (Args{"/App/data/conv", "-i", v.tempWav, "-y", "-vn", "-title", hostile, "-author",
                  hostile + "\\", "-album", "\\\"", "-comment", "a\\b\r", "/Out/song.flac"}));
}

TEST(EncoderLine, PathsWithBlanksOrQuotesStayOneArgumentEach) {
  // args[0] is the tool and args[2] is what follows -i; each path must split back whole despite
  // the blanks and quotes in it.
  EncoderLineValues v = baseValues(2, true, true);
  v.programFolder = "/opt/My Apps/quorlin";
  v.tempWav = "/run/user/1000 x/quorlin/tmp/tmp.wav";
  v.outDir = "/home/me/My \"Out\"\\/";
  const Args args = splitCommandLine(*engine::encoderLine(v));
  ASSERT_GE(args.size(), 3u);
  EXPECT_EQ(args[0], "/opt/My Apps/quorlin/data/conv");
  EXPECT_EQ(args[2], "/run/user/1000 x/quorlin/tmp/tmp.wav");
  EXPECT_EQ(args.back(), "/home/me/My \"Out\"\\/song.ogg");
}

TEST(TagDumpAndDecodeLines, AreTheToolQuotedPathAndTheTempWav) {
  // soxi gets -a and the quoted source; sox gets the quoted source and then the temporary WAV,
  // written unquoted.
  EXPECT_EQ(engine::tagDumpLine("/App", "/m/song.flac"), R"(/App/data/soxi -a "/m/song.flac")");
  EXPECT_EQ(engine::decodeLine("/App", "/m/song.flac", "/t/tmp/tmp.wav"),
            R"(/App/data/sox "/m/song.flac" /t/tmp/tmp.wav)");
  // A queued path with a trailing blank keeps it, inside the quotes.
  EXPECT_EQ(engine::decodeLine("/App", "/m/song.Flac ", "/t/tmp/tmp.wav"),
            R"(/App/data/sox "/m/song.Flac " /t/tmp/tmp.wav)");
}

TEST(TagDumpAndDecodeLines, HostileNamesStayOneArgument) {
  const std::string name = "/m/a\" -f null -y \"b.flac";
  EXPECT_EQ(splitCommandLine(engine::tagDumpLine("/A p", name)),
            (Args{"/A p/data/soxi", "-a", name}));
  EXPECT_EQ(splitCommandLine(engine::decodeLine("/App", name, "/t \"x\"/tmp.wav")),
            (Args{"/App/data/sox", name, "/t \"x\"/tmp.wav"}));
}

// The file names of the three tools, which sit under the program folder's data directory.
TEST(ToolNames, AreTheNamesInData) {
  EXPECT_EQ(engine::kSoxiExe, "soxi");
  EXPECT_EQ(engine::kSoxExe, "sox");
  EXPECT_EQ(engine::kConvExe, "conv");
}

struct KindCase {
  const char* name;
  std::string path;
  bool flac;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class InputKind : public testing::TestWithParam<KindCase> {};

// Only blanks are trimmed, not tabs, and the ending "flac" is matched in any case with no dot
// required, so "/m/xflac" counts while "lac" and "/m/a.fla" do not.
TEST_P(InputKind, IsFlacWhenTheTrimmedPathEndsInFlacInAnyCase) {
  EXPECT_EQ(engine::isFlacInput(GetParam().path), GetParam().flac);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputKind,
    testing::Values(KindCase{"lower", "/m/a.flac", true}, KindCase{"upper", "/m/B.FLAC", true},
                    KindCase{"mixedWithBlanks", "  /m/song.Flac ", true},
                    KindCase{"noDot", "/m/xflac", true}, KindCase{"mp3", "/m/a.mp3", false},
                    KindCase{"tabIsNoBlank", "/m/a.flac\t", false}, KindCase{"short", "lac", false},
                    KindCase{"onlyBlanks", "   ", false}, KindCase{"empty", "", false},
                    KindCase{"fla", "/m/a.fla", false}),
    [](const auto& info) { return info.param.name; });
