// conv's own logic without FFmpeg: reading its command line, snapping requests to what an encoder
// takes, the FFmpeg arguments it builds, the rewriting of FFmpeg's text, and the length checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/CommandLine.h"
#include "tools/conv/CodecLimits.h"
#include "tools/conv/ConvOptions.h"
#include "tools/conv/EncodePlan.h"
#include "tools/conv/FailureReason.h"
#include "tools/conv/FfmpegArguments.h"
#include "tools/conv/LengthCheck.h"
#include "tools/conv/ProgressFilter.h"
#include "tools/conv/TempOutput.h"

namespace {

using namespace conv;

// Checks conv's own logic with single cases and tables, so no FFmpeg process runs. A command line
// is split by platform::splitCommandLine, loses its first word (the program's path), and goes to
// parseConvArguments. The resulting ConvOptions go to planEncoding, and options and plan together
// give the FFmpeg argument list that holdsInOrder searches. ProgressFilter is fed FFmpeg's text in
// pieces and then asked for rewritten lines, counted errors, sizes and lengths;
// reasonOfEncodeFailure reads a finished filter together with an exit code. Length checks,
// errno-based failure texts and the temporary-name reader are checked against fixed tables.
std::vector<std::string> argsOf(const std::string& line) {
  std::vector<std::string> all = platform::splitCommandLine(line);
  return {all.begin() + 1, all.end()};
}

// std::search looks for one unbroken run, so the words of part must sit next to each other in all,
// in the same order; a matching word elsewhere in the list is not enough.
bool holdsInOrder(const std::vector<std::string>& all, const std::vector<std::string>& part) {
  return std::search(all.begin(), all.end(), part.begin(), part.end()) != all.end();
}

TEST(ConvOptions, ReadsAFlacInputLineWithTagsAndCut) {
  // The line mixes a cut (-ss and -t), a k-suffixed bit rate and two tags given as empty quotes,
  // with the output path quoted because it holds a space.
  ParsedArguments parsed = parseConvArguments(
      argsOf(R"(/app/data/conv -i /t/tmp.wav -ss 30 -t 90 -y -vn -ab 128k -ar 44100 -ac 2 )"
             "-title \"Song\r\" -author \"Band\" -album \"\" -comment \"\" \"/out/my song.mp3\""));
  ASSERT_TRUE(parsed.options) << parsed.error;
  const ConvOptions& o = *parsed.options;
  EXPECT_EQ(o.input, "/t/tmp.wav");
  EXPECT_EQ(o.output, "/out/my song.mp3");
  EXPECT_EQ(o.start, 30.0);
  EXPECT_EQ(o.length, 90.0);
  EXPECT_TRUE(o.overwrite);
  EXPECT_EQ(o.bitRate, 128000.0);
  EXPECT_EQ(o.sampleRate, 44100);
  EXPECT_EQ(o.channels, 2);
  EXPECT_EQ(o.title, "Song");  // the carriage return the tag scan keeps is no part of the tag
  EXPECT_EQ(o.artist, "Band");
  EXPECT_EQ(o.album, "");
  EXPECT_EQ(o.comment, "");
  // No -map_meta_data appears on this line, so the source's tags are not copied.
  EXPECT_FALSE(o.copySourceTags);
}

TEST(ConvOptions, ReadsAnOtherInputLineWithTheTagCopy) {
  // Here -map_meta_data takes a quoted source:output pair as one word, and a doubled space stands
  // before it; the last word is still taken as the output.
  ParsedArguments parsed = parseConvArguments(argsOf(
      R"(/app/data/conv -i "/v/clip.avi" -y -vn -acodec wmav1  -map_meta_data "/v/clip.avi":"/o/clip.wma" "/o/clip.wma")"));
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_TRUE(parsed.options->copySourceTags);
  EXPECT_EQ(parsed.options->codec, "wmav1");
  EXPECT_EQ(parsed.options->output, "/o/clip.wma");
  // No -title, -author, -album or -comment is given, so there are no tags even though the source's
  // tags are copied.
  EXPECT_FALSE(parsed.options->hasTags());
}

TEST(ConvOptions, NumbersAndTimes) {
  struct Case {
    std::string text;
    std::optional<double> bitRate, seconds;
  };
  // Worked rows: "7.4k" is 7.4 × 1000 = 7400; "01:02:03.5" is 3600 + 2×60 + 3.5 = 3723.5 seconds;
  // "2:30" is 150. A suffix makes a bit rate but no time, and a colon makes a time but no bit
  // rate. More than three fields, or a fraction in any field but the last, reads as neither.
  const Case cases[] = {
      {"128k", 128000, std::nullopt},
      {"7.4k", 7400, std::nullopt},
      {"1.5M", 1500000, std::nullopt},
      {"96000", 96000, 96000},
      {"12.5", 12.5, 12.5},
      {"01:02:03.5", std::nullopt, 3723.5},
      {"2:30", std::nullopt, 150},
      {"-5", -5, -5},
      {"", std::nullopt, std::nullopt},
      {"k", std::nullopt, std::nullopt},
      {"1:2:3:4", std::nullopt, std::nullopt},
      {"1.5:30", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseBitRate(c.text), c.bitRate) << c.text;
    EXPECT_EQ(parseSeconds(c.text), c.seconds) << c.text;
  }
}

// One requested sample rate, bit rate and channel count, with the values the codec's limits should
// turn them into.
struct SnapCase {
  const char* codec;
  long rate;
  double bitRate;
  long channels;
  long wantRate;
  double wantBitRate;
  long wantChannels;
};

// Each row snaps the sample rate first and then the bit rate against that snapped rate. So MP3 at
// 12050 Hz becomes 12000, an MPEG-2.5 rate, and 128k is then cut to 64k. A channel count of 0 is
// raised to 1.
const SnapCase kSnaps[] = {
    // MP3: 12050 is no MPEG rate; MPEG-2.5 rates top out at 64k, MPEG-2 at 160k.
    {"libmp3lame", 12050, 128000, 2, 12000, 64000, 2},
    {"libmp3lame", 8000, 320000, 1, 8000, 64000, 1},
    {"libmp3lame", 22050, 192000, 2, 22050, 160000, 2},
    {"libmp3lame", 44100, 320000, 2, 44100, 320000, 2},
    {"libmp3lame", 44100, 32000, 0, 44100, 32000, 1},
    // MP2 (MPG): nothing under 16000 Hz; 80k stays at MPEG-1 rates, half rates top out at 160k.
    {"mp2", 8000, 32000, 1, 16000, 32000, 1},
    {"mp2", 12050, 320000, 2, 16000, 160000, 2},
    {"mp2", 24000, 224000, 1, 24000, 160000, 1},
    {"mp2", 48000, 80000, 2, 48000, 80000, 2},
    {"mp2", 44100, 40000, 2, 44100, 48000, 2},  // a tie between 32k and 48k takes the larger
    // AMR-NB: one rate, one channel, eight modes.
    {"amr_nb", 44100, 7400, 2, 8000, 7400, 1},
    {"amr_nb", 8000, 128000, 1, 8000, 12200, 1},
    {"amr_nb", 8000, 5000, 1, 8000, 5150, 1},
    // AC3 and WMA.
    {"ac3", 22050, 100000, 8, 32000, 96000, 6},
    {"wmav1", 96000, 128000, 6, 48000, 128000, 2},
};

TEST(CodecLimits, SnapsToTheNearestValueTheEncoderTakes) {
  for (const SnapCase& c : kSnaps) {
    const CodecLimits& limits = limitsOf(c.codec);
    // snapBitRate gets the snapped rate, not the requested one, because the highest bit rate
    // allowed depends on which rate class the result falls in.
    long rate = snapSampleRate(limits, c.rate);
    EXPECT_EQ(rate, c.wantRate) << c.codec << " " << c.rate;
    EXPECT_EQ(snapBitRate(limits, rate, c.bitRate), c.wantBitRate) << c.codec << " " << c.bitRate;
    EXPECT_EQ(snapChannels(limits, c.channels), c.wantChannels) << c.codec << " " << c.channels;
  }
}

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros only work in functions returning
// void. On a parse failure it returns default options, so the test goes on and reports its later
// checks too.
ConvOptions optionsFor(const std::string& line) {
  ParsedArguments parsed = parseConvArguments(argsOf(line));
  EXPECT_TRUE(parsed.options) << parsed.error;
  return parsed.options.value_or(ConvOptions{});
}

// -map_metadata -1 drops the source's tags before each given tag is set as key=value. A title
// holding '=' is passed whole after "title=", and empty tags are still written, as "album=".
TEST(FfmpegArguments, GivenTagsReplaceTheSourcesOwn) {
  ConvOptions o = optionsFor(
      R"(conv -i /t/tmp.wav -y -vn -ac 2 -title "A=B" -author "Band" -album "" -comment "" "/o/x.ogg")");
  std::string error;
  // planEncoding returns nothing on failure and writes the reason into error.
  auto plan = planEncoding(o, &error);
  ASSERT_TRUE(plan) << error;
  // The last argument is the file FFmpeg actually writes, a temporary name separate from o.output.
  // Every path gets FFmpeg's "file:" protocol prefix, so a colon in a name such as /v/a:b.avi is
  // not read as a protocol.
  auto a = ffmpegArguments("ffmpeg", o, *plan, "/o/.x.tmp.ogg");
  EXPECT_TRUE(holdsInOrder(a, {"-nostdin"}));
  EXPECT_TRUE(holdsInOrder(a, {"-i", "file:/t/tmp.wav"}));
  EXPECT_TRUE(holdsInOrder(a, {"-map_metadata", "-1", "-metadata", "title=A=B", "-metadata",
                               "artist=Band", "-metadata", "album=", "-metadata", "comment="}));
  EXPECT_TRUE(holdsInOrder(a, {"-c:a", "libvorbis"}));
  EXPECT_TRUE(holdsInOrder(a, {"-f", "ogg", "file:/o/.x.tmp.ogg"}));
  EXPECT_EQ(a.back(), "file:/o/.x.tmp.ogg");
}

TEST(FfmpegArguments, CutTagCopyAndSnappedRates) {
  ConvOptions o = optionsFor(
      R"(conv -i "/v/a:b.avi" -ss 30 -t 90 -y -vn -ab 320k -ar 8000 -ac 2 -map_meta_data "/v/a:b.avi":"/o/a.mpg" "/o/a.mpg")");
  std::string error;
  auto plan = planEncoding(o, &error);
  ASSERT_TRUE(plan) << error;
  // Two values are snapped here, 8000 Hz raised to 16000 and 320k lowered to 160000 at that half
  // rate, and the plan carries two notes.
  EXPECT_EQ(plan->notes.size(), 2u);
  auto a = ffmpegArguments("ffmpeg", o, *plan, "/o/t.mpg");
  // -ss and -t come after the input, so FFmpeg applies the cut to its output.
  EXPECT_TRUE(holdsInOrder(a, {"-i", "file:/v/a:b.avi", "-ss", "30", "-t", "90"}));
  EXPECT_TRUE(holdsInOrder(a, {"-map_metadata", "0"}));
  EXPECT_TRUE(holdsInOrder(a, {"-c:a", "mp2", "-b:a", "160000", "-ar", "16000", "-ac", "2"}));
  EXPECT_TRUE(holdsInOrder(a, {"-f", "mpeg"}));
}

// For AMR-NB output FFmpeg writes raw 16-bit little-endian samples to pipe:1, its standard output,
// so no AMR encoder appears among these arguments. 7.4k is one of the eight modes, so nothing is
// snapped and no note is made.
TEST(FfmpegArguments, AmrGoesThroughRawSamples) {
  ConvOptions o = optionsFor(R"(conv -i "/v/a.avi" -y -vn -ar 8000 -ab 7.4k -ac 1 "/o/a.amr")");
  std::string error;
  auto plan = planEncoding(o, &error);
  ASSERT_TRUE(plan) << error;
  EXPECT_TRUE(plan->amrNb);
  EXPECT_EQ(plan->bitRate, 7400);
  EXPECT_TRUE(plan->notes.empty());
  auto a = ffmpegArguments("ffmpeg", o, *plan, "pipe:1");
  EXPECT_TRUE(holdsInOrder(a, {"-ar", "8000", "-ac", "1", "-f", "s16le", "pipe:1"}));
}

// These plans are dereferenced without a check, so all three command lines must plan successfully.
TEST(FfmpegArguments, FlacFromLossySourcesIsSixteenBit) {
  std::string error;
  EXPECT_TRUE(planEncoding(optionsFor("conv -i /a.mp3 -y /o/a.flac"), &error)->sixteenBit);
  EXPECT_FALSE(planEncoding(optionsFor("conv -i /tmp.wav -y /o/a.flac"), &error)->sixteenBit);
  EXPECT_FALSE(planEncoding(optionsFor("conv -i /a.mp3 -y /o/a.ogg"), &error)->sixteenBit);
}

// An .amr output with a different -acodec fails to plan, and the error names AMR-NB.
TEST(FfmpegArguments, AmrOutputRefusesAnotherCodec) {
  std::string error;
  EXPECT_FALSE(planEncoding(optionsFor("conv -i /a.wav -acodec wmav1 -y /o/a.amr"), &error));
  EXPECT_NE(error.find("AMR-NB"), std::string::npos);
}

struct Rewrite {
  const char* line;
  const char* printed;
};

const Rewrite kRewrites[] = {
    {"size=     512kB time=00:00:47.80 bitrate=  87.7kbits/s speed=95.2x    \r",
     "size=     512kB time=47.80 bitrate=  87.7kbits/s speed=95.2x    \r"},
    {"size=    1024kB time=01:02:03.45 bitrate= 122.3kbits/s\n",
     "size=    1024kB time=3723.45 bitrate= 122.3kbits/s\n"},
    {"size=       0kB time=-00:00:00.02 bitrate=N/A\r", "size=       0kB time=0.00 bitrate=N/A\r"},
    {"size=N/A time=N/A bitrate=N/A speed=N/A\r", "size=N/A time=N/A bitrate=N/A speed=N/A\r"},
    {"  Duration: 00:03:25.77, start: 0.000000, bitrate: 1411 kb/s\n",
     "  Duration: 00:03:25.77, start: 0.000000, bitrate: 1411 kb/s\n"},
    {"    title           : time=5 Duration: 1\n", "    title           : time =5 Duration : 1\n"},
    {"Stream mapping:\n", "Stream mapping:\n"},
    // Only conv's own last line may read as its failure.
    {"conv: error: a tag's text\n", "conv : error: a tag's text\n"},
};

TEST(ProgressFilter, RewritesLines) {
  // rewriteLine is static and takes one line together with its terminator.
  for (const Rewrite& r : kRewrites) EXPECT_EQ(ProgressFilter::rewriteLine(r.line), r.printed);
}

// feed returns only lines that have ended. The unfinished "time=00:00:1" is held until the next
// piece completes it as 12.34. finish then hands back the held tail "size=" as it stands.
TEST(ProgressFilter, HoldsAFigureSplitBetweenPiecesUntilItsLineEnds) {
  ProgressFilter filter;
  EXPECT_EQ(filter.feed("  Duration: 00:00:20.00, bitrate: 1411 kb/s\nsize=  1kB time=00:00:1"),
            "  Duration: 00:00:20.00, bitrate: 1411 kb/s\n");
  EXPECT_EQ(filter.feed("2.34 bitrate= 1.0kbits/s\rsize="),
            "size=  1kB time=12.34 bitrate= 1.0kbits/s\r");
  EXPECT_EQ(filter.finish(), "size=");
}

TEST(ProgressFilter, CountsDamageOnlyOnceAudioComesOut) {
  // Decode errors count only after FFmpeg's "Output #0" header: two come before it and one after,
  // so the count is 1.
  ProgressFilter filter;
  filter.feed("[mp2 @ 0x1] Header missing\nError while decoding stream #0:0: Invalid data\n");
  EXPECT_EQ(filter.decodeErrors(), 0);  // a seek that landed inside a frame
  filter.feed("Output #0, wav, to 'file:x.wav':\n  Stream #0:0: Audio: pcm_s16le\n");
  filter.feed("Error while decoding stream #0:0: Invalid data\n");
  EXPECT_EQ(filter.decodeErrors(), 1);
}

TEST(ProgressFilter, KeepsTheCauseOfAFailure) {
  // The cause is the error line before "Conversion failed!", so the progress line in between is
  // passed over.
  ProgressFilter filter;
  filter.feed("Input #0, flac, from 'file:x.flac':\n  Duration: N/A\n");
  filter.feed("[flac @ 0x1] invalid residual\nsize=  1kB time=00:00:01.00 bitrate=1\r");
  filter.feed("Conversion failed!\n");
  EXPECT_EQ(filter.failureCause(), "[flac @ 0x1] invalid residual");
  EXPECT_FALSE(filter.encodedNothing());
  // encodedNothing turns true only once FFmpeg's empty-output line has been fed.
  filter.feed("Output file is empty, nothing was encoded (check -ss / -t / -frames parameters)\n");
  EXPECT_TRUE(filter.encodedNothing());
}

TEST(ProgressFilter, ReadsTheSourcesLengthFromItsDurationLine) {
  // Only the Duration under "Input #0" counts. N/A gives no length, and the Duration under "Output
  // #0" is ignored. 00:03:25.77 is 180 + 25.77 = 205.77 seconds.
  ProgressFilter unknown;
  unknown.feed("Input #0, flac, from 'file:x.flac':\n  Duration: N/A, bitrate: N/A\n");
  EXPECT_EQ(unknown.sourceSeconds(), std::nullopt);
  ProgressFilter known;
  known.feed("Input #0, wav, from 'file:x.wav':\n  Duration: 00:03:25.77, bitrate: 1411 kb/s\n");
  known.feed("Output #0, mp3, to 'file:y.mp3':\n  Duration: 00:00:01.00, bitrate: 1 kb/s\n");
  EXPECT_EQ(known.sourceSeconds(), 205.77);
}

// A full disk: FFmpeg says so, yet ends with 0.
TEST(ProgressFilter, NotesAFailedWriteAndTheSizeFfmpegReported) {
  // reportedSize takes the last numeric size= figure in kB times 1024, so 200kB gives 204800. A
  // line with size=N/A sets none.
  ProgressFilter filter;
  filter.feed("size=N/A time=00:00:00.00 bitrate=N/A\r");
  EXPECT_EQ(filter.reportedSize(), std::nullopt);
  filter.feed("size=     200kB time=00:00:16.45 bitrate=  99.5kbits/s speed= 120x    \n");
  EXPECT_FALSE(filter.writeFailed());
  filter.feed("Error closing file file:/t/x.mp3: No space left on device\nConversion failed!\n");
  EXPECT_TRUE(filter.writeFailed());
  // The cause is the "Error closing file" line itself, not the "Conversion failed!" that follows
  // it.
  EXPECT_EQ(filter.failureCause(), "Error closing file file:/t/x.mp3: No space left on device");
  EXPECT_EQ(filter.reportedSize(), 200 * 1024);
}

struct Declared {
  const char* text;  // ffprobe's output, warnings first
  std::optional<double> seconds;
};

// declaredSeconds reads ffprobe's duration= line. N/A, empty text and zero all give no length, and
// so does any figure that follows ffprobe's warning that it estimated the duration from the
// bitrate.
const Declared kDeclared[] = {
    {"duration=30.040816\n", 30.040816},
    {"duration=N/A\n", std::nullopt},
    {"", std::nullopt},
    {"duration=0.000000\n", std::nullopt},
    // A guess from the file's size: junk after the audio would count as missing audio.
    {"[mp3 @ 0x1] Estimating duration from bitrate, this may be inaccurate\nduration=30.23\n",
     std::nullopt},
};

TEST(LengthCheck, ReadsTheDeclaredLengthOnlyWhenItIsKnown) {
  for (const Declared& d : kDeclared) EXPECT_EQ(declaredSeconds(d.text), d.seconds) << d.text;
}

// out_time_us is in microseconds and the last one wins: 1044898 µs is 1.044898 s. N/A or no line
// at all gives no figure.
TEST(LengthCheck, TakesTheLastFigureOfTheReadBack) {
  EXPECT_EQ(readBackSeconds("out_time_us=500000\nprogress=continue\nout_time_us=1044898\n"
                            "progress=end\n"),
            1.044898);
  EXPECT_EQ(readBackSeconds("out_time_us=N/A\nprogress=end\n"), std::nullopt);
  EXPECT_EQ(readBackSeconds(""), std::nullopt);
}

// The expected length is the declared length after the start, capped at the cut's length, and
// never below zero. 180 from 30 is 150, capped at 90; 100 − 30 = 70, under 90; 20 − 30 is
// negative, so 0. With no cut it is the whole 180.
TEST(LengthCheck, ExpectsTheCutOfTheDeclaredLength) {
  EXPECT_EQ(expectedSeconds(180, std::nullopt, std::nullopt), 180);
  EXPECT_EQ(expectedSeconds(180, 30, 90), 90);
  EXPECT_EQ(expectedSeconds(100, 30, 90), 70);
  EXPECT_EQ(expectedSeconds(20, 30, 90), 0);
}

struct Shortness {
  double decoded, expected;
  bool clearlyShort;
};

const Shortness kShortness[] = {
    {179.88, 180, false},  // a few damaged frames
    {178.9, 180, true},    // more than a second
    {18, 30.04, true},     // cut off
    {1.0, 1.07, false},    // a short MP3's padding
    {9.8, 10, false},      // within a quarter of a second
    {9.7, 10.1, true},     // 4 %
    {1.2, 1, false},       // longer is never short
};

// In this table every row missing 0.2 s or less passes and every row missing 0.4 s or more is
// refused; a decode longer than expected is never short.
TEST(LengthCheck, RefusesOnlyAClearlyShortDecode) {
  for (const Shortness& s : kShortness) {
    EXPECT_EQ(clearlyShort(s.decoded, s.expected), s.clearlyShort)
        << s.decoded << " of " << s.expected;
  }
}

// The reason text is built from an errno when the table is made, and cause only labels a failing
// row.
struct SystemCause {
  const char* cause;
  std::string reason;
  const char* want;
};

// ENOSPC and EDQUOT become "the disk is full" at every step. EROFS and ENOENT during the rename
// are put down to the folder, not the name. Other errors add the C library's usual text for the
// errno, such as "Permission denied" for EACCES.
const SystemCause kSystemCauses[] = {
    {"folder refused", outputFolderNotWritable(EACCES),
     "the output folder cannot be written: Permission denied"},
    {"folder read-only", outputFolderNotWritable(EROFS),
     "the output folder cannot be written: Read-only file system"},
    {"folder missing", outputFolderNotWritable(ENOENT),
     "the output folder cannot be written: No such file or directory"},
    {"folder is a file", outputFolderNotWritable(ENOTDIR),
     "the output folder cannot be written: Not a directory"},
    {"folder full", outputFolderNotWritable(ENOSPC), "the disk is full"},
    {"folder over quota", outputFolderNotWritable(EDQUOT), "the disk is full"},
    {"name taken by a folder", outputNotPutInPlace(EISDIR),
     "the output's name cannot be used: Is a directory"},
    {"name taken by a folder with files", outputNotPutInPlace(ENOTEMPTY),
     "the output's name cannot be used: Directory not empty"},
    {"name too long", outputNotPutInPlace(ENAMETOOLONG),
     "the output's name cannot be used: File name too long"},
    {"name held by another user's file", outputNotPutInPlace(EPERM),
     "the output's name cannot be used: Operation not permitted"},
    {"name refused", outputNotPutInPlace(EACCES),
     "the output's name cannot be used: Permission denied"},
    {"rename on a read-only folder", outputNotPutInPlace(EROFS),
     "the output folder cannot be written: Read-only file system"},
    {"rename in a folder that is gone", outputNotPutInPlace(ENOENT),
     "the output folder cannot be written: No such file or directory"},
    {"rename on a full disk", outputNotPutInPlace(ENOSPC), "the disk is full"},
    {"write full", outputNotWritable(ENOSPC), "the disk is full"},
    {"write over quota", outputNotWritable(EDQUOT), "the disk is full"},
    {"write past the size limit", outputNotWritable(EFBIG),
     "the output cannot be written: File too large"},
    {"write on a failing disk", outputNotWritable(EIO),
     "the output cannot be written: Input/output error"},
    {"no FFmpeg", encoderCannotStart(ENOENT),
     "the encoder cannot start: No such file or directory"},
    {"no descriptors", encoderCannotStart(EMFILE), "the encoder cannot start: Too many open files"},
};

TEST(FailureReason, NamesTheSystemsCause) {
  // The reasons were computed when kSystemCauses was built, so this loop only compares strings.
  for (const SystemCause& c : kSystemCauses) EXPECT_EQ(c.reason, c.want) << c.cause;
}

struct EncodeEnd {
  const char* text;  // FFmpeg's text
  int exitCode;
  const char* reason;
};

// Exit code 0 is no proof of success: an "Error closing file" line still gives a failure reason.
// Space and quota errors read as a full disk; unreadable input, an output with no stream and a
// decoder's error read as unreadable sound. An encoder that will not open reads as refused
// settings. Exit code 128 + 9 = 137 with no text names signal 9.
const EncodeEnd kEncodeEnds[] = {
    // A full disk that FFmpeg only notices when it closes the file, and still ends with 0.
    {"size=     200kB time=00:00:16.45 bitrate=  99.5kbits/s speed= 120x    \n"
     "Error closing file file:/o/.conv-1-abcdef.mp3: No space left on device\n",
     0, "the disk is full"},
    {"av_interleaved_write_frame(): No space left on device\n"
     "Error writing trailer of file:/o/x.mp3: No space left on device\nConversion failed!\n",
     1, "the disk is full"},
    {"[mp3 @ 0x1] Error writing packet: Disk quota exceeded\n", 1, "the disk is full"},
    {"av_interleaved_write_frame(): File too large\n"
     "Error writing trailer of file:/o/x.mp3: File too large\nConversion failed!\n",
     1, "the output cannot be written: File too large"},
    {"Error closing file file:/o/x.mp3: Input/output error\n", 0,
     "the output cannot be written: Input/output error"},
    {"file:/i/x.mp3: Invalid data found when processing input\n", 1, "cannot be read as sound"},
    {"Output file #0 does not contain any stream\n", 1, "cannot be read as sound"},
    {"[flac @ 0x1] invalid residual\nConversion failed!\n", 1, "cannot be read as sound"},
    {"[libmp3lame @ 0x1] bad rate\nError while opening encoder for output stream #0:0 - maybe "
     "incorrect parameters such as bit_rate, rate, width or height\n",
     1, "the encoder refused the settings"},
    {"", 128 + 9, "the encoder was stopped by signal 9"},
};

TEST(FailureReason, ReadsWhyTheEncodeFailed) {
  for (const EncodeEnd& e : kEncodeEnds) {
    ProgressFilter filter;
    filter.feed(e.text);
    // finish hands back any piece still held, as when FFmpeg has exited, before the reason is
    // read.
    filter.finish();
    EXPECT_EQ(reasonOfEncodeFailure(filter, e.exitCode), e.reason) << e.text;
  }
}

struct TempName {
  const char* name;
  pid_t owner;  // 0: not a temporary file of conv's
};

// Owned names are a dot, "conv-", a decimal pid with no leading zero, a dash, exactly six letters
// or digits, then any extension or none. Every other row gives 0: an underscore, an empty pid, a
// leading zero, an eleven-digit pid, a missing leading dot, or a different layout.
const TempName kTempNames[] = {
    {".conv-4242-a1B2c3.mp3", 4242},
    {".conv-4242-a1B2c3", 4242},
    {".conv-7-zzzzzz.tar.gz", 7},
    {".conv-4242-a1B2c.mp3", 0},    // five random letters
    {".conv-4242-a1B2c3x.mp3", 0},  // seven
    {".conv-4242-a1_2c3.mp3", 0},
    {".conv--a1B2c3.mp3", 0},
    {".conv-0042-a1B2c3.mp3", 0},
    {".conv-12345678901-a1B2c3.mp3", 0},
    {"conv-4242-a1B2c3.mp3", 0},
    {".song.mp3.conv-a1B2c3.mp3", 0},
    {"song.mp3", 0},
};

TEST(TempOutput, KnowsItsOwnNamesAndNoOthers) {
  // ownerOf returns 0 for any name not of that shape, so 0 stands for "not conv's".
  for (const TempName& t : kTempNames) EXPECT_EQ(TempOutput::ownerOf(t.name), t.owner) << t.name;
}

}  // namespace
