// The program folder's three tools run with Quorlin's own command lines (tag dump, decode and the
// encoder line of every format, FLAC and other input, cutter on and off), each output checked by
// decoding it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "AudioFiles.h"
#include "platform/CommandLine.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"

namespace {

enum class Input { Flac, FlacCut, Other, OtherCut };

struct Row {
  const char* ext;
  const char* otherCutterOff;  // the rest of the line after the source (and the cut)
  const char* otherCutterOn;
  const char* flac;
  const char* codec;
  long rate;
  int channels;
  bool holdsTags;  // the four tags reach this format
};

// {BR} 128, {RATE} 44100, {CH} 2 ("Stereo").
const Row kRows[] = {
    {"mp3", R"(-y -vn -ab 128k -ar 44100 -ac 2 -map_meta_data "{IN}":"{OUT}" "{OUT}")",
     R"(-y -vn -ab 128k -ar 44100 -ac 2 -map_meta_data "{IN}":"{OUT}" "{OUT}")",
     R"(-y -vn -ab 128k -ar 44100 -ac 2 {TAGS} "{OUT}")", "mp3", 44100, 2, true},
    {"wma", R"(-y -vn -acodec wmav1 -map_meta_data "{IN}":"{OUT}" "{OUT}")",
     R"(-y -vn -acodec wmav1  -map_meta_data "{IN}":"{OUT}" "{OUT}")",
     R"(-y -vn -acodec wmav1 {TAGS} "{OUT}")", "wmav1", 44100, 2, true},
    {"ogg", R"(-y -vn -ac 2 -map_meta_data "{IN}":"{OUT}" "{OUT}")",
     R"(-y -vn -ac 2  -map_meta_data "{IN}":"{OUT}" "{OUT}")", R"(-y -vn -ac 2 {TAGS} "{OUT}")",
     "vorbis", 44100, 2, true},
    {"wav", R"(-y -vn -acodec pcm_s16le "{OUT}")", R"(-y -vn -acodec pcm_s16le "{OUT}")",
     R"(-y -vn -acodec pcm_s16le "{OUT}")", "pcm_s16le", 44100, 2, false},
    {"flac", R"(-y -vn  -map_meta_data "{IN}":"{OUT}" "{OUT}")", R"(-y -vn "{OUT}")",
     R"(-y -vn {TAGS} "{OUT}")", "flac", 44100, 2, true},
    {"ac3", R"(-y -vn "{OUT}")", R"(-y -vn "{OUT}")", R"(-y -vn "{OUT}")", "ac3", 44100, 2, false},
    {"aac", R"(-y -vn "{OUT}")", R"(-y -vn "{OUT}")", R"(-y -vn "{OUT}")", "aac", 44100, 2, false},
    {"amr", R"(-y -vn -ar 8000 -ab 7.4k -ac 1 "{OUT}")",
     R"(-y -vn -ar 8000 -ab 7.4k -ac 1 "{OUT}")", R"(-y -vn -ar 8000 -ab 7.4k -ac 1 "{OUT}")",
     "amr_nb", 8000, 1, false},
    {"mpg", R"(-y -vn -ab 128k -ar 44100 -ac 2 "{OUT}")",
     R"(-y -vn -ab 128k -ar 44100 -ac 2 "{OUT}")", R"(-y -vn -ab 128k -ar 44100 -ac 2 "{OUT}")",
     "mp2", 44100, 2, false},
};

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

// The value after "KEY=" on a line of the tag dump, up to the line feed.
std::string dumpValue(const std::string& dump, const std::string& key) {
  std::size_t at = dump.find(key + "=");
  if (at == std::string::npos) return "";
  std::size_t from = at + key.size() + 1;
  std::size_t end = dump.find('\n', from);
  return dump.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

RunResult runLine(const std::string& line) { return runProgram(platform::splitCommandLine(line)); }

struct Case {
  Row row;
  Input input;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.row.ext; }

std::string caseName(const testing::TestParamInfo<Case>& info) {
  static const char* const kInputs[] = {"FlacInput", "FlacInputCut", "OtherInput", "OtherInputCut"};
  return std::string(info.param.row.ext) + "_" + kInputs[static_cast<int>(info.param.input)];
}

std::vector<Case> allCases() {
  std::vector<Case> cases;
  for (const Row& row : kRows) {
    for (Input input : {Input::Flac, Input::FlacCut, Input::Other, Input::OtherCut}) {
      cases.push_back({row, input});
    }
  }
  return cases;
}

class EncoderLine : public testing::TestWithParam<Case> {};

TEST_P(EncoderLine, GivesTheFormatWithItsRateChannelsLengthAndTags) {
  const Row& row = GetParam().row;
  const Input input = GetParam().input;
  const bool flac = input == Input::Flac || input == Input::FlacCut;
  const bool cut = input == Input::FlacCut || input == Input::OtherCut;

  TempFolder folder;
  const std::string app = programFolder();
  const std::string outDir = folder.file("Out") + "/";
  std::filesystem::create_directory(outDir);
  std::filesystem::create_directory(folder.file("tmp"));
  const std::string in = flac ? folder.file("song.flac") : folder.file("clip.mp4");
  const std::string out = outDir + (flac ? "song." : "clip.") + row.ext;
  std::string source = "\"" + in + "\"";
  std::string tagged;

  if (flac) {
    makeTaggedFlac(in, 20);
    // Tag dump and decode, as the batch run builds them.
    RunResult dump = runLine(app + "/data/soxi -a \"" + in + "\"");
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    ASSERT_EQ(dumpValue(dump.output, "TITLE"), "Song") << dump.output;
    const std::string tmpWav = folder.file("tmp") + "/tmp.wav";
    RunResult decode = runLine(app + "/data/sox \"" + in + "\" " + tmpWav);
    ASSERT_EQ(decode.exitCode, 0) << decode.output;
    ASSERT_NEAR(probeAudio(tmpWav).decodedSeconds, 20.0, 0.01);
    source = tmpWav;
    tagged = "-title \"" + dumpValue(dump.output, "TITLE") + "\" -author \"" +
             dumpValue(dump.output, "ARTIST") + "\" -album \"" + dumpValue(dump.output, "ALBUM") +
             "\" -comment \"" + dumpValue(dump.output, "COMMENT") + "\"";
  } else {
    makeClip(in, 20);
  }

  std::string rest = flac ? row.flac : cut ? row.otherCutterOn : row.otherCutterOff;
  replaceAll(rest, "{TAGS}", tagged);
  replaceAll(rest, "{IN}", in);
  replaceAll(rest, "{OUT}", out);
  const std::string line =
      app + "/data/conv -i " + source + (cut ? " -ss 5 -t 8" : "") + " " + rest;

  RunResult run = runLine(line);
  ASSERT_EQ(run.exitCode, 0) << line << "\n" << run.output;

  AudioProbe probe = probeAudio(out);
  ASSERT_TRUE(probe.valid) << probe.complaint;
  EXPECT_EQ(probe.codec, row.codec);
  EXPECT_EQ(probe.sampleRate, row.rate);
  EXPECT_EQ(probe.channels, row.channels);
  EXPECT_NEAR(probe.decodedSeconds, cut ? 8.0 : 20.0, 0.1);
  if (row.codec == std::string("flac")) EXPECT_EQ(probe.bitsPerSample, 16);

  // Tags: the scanned values for FLAC input; the source's own through -map_meta_data for other
  // input, except FLAC output with the cutter on, whose line does not ask for them.
  const bool expectTags =
      row.holdsTags && !(input == Input::OtherCut && row.ext == std::string("flac"));
  if (expectTags) {
    EXPECT_EQ(probe.tag("title"), flac ? "Song" : "Clip");
    EXPECT_EQ(probe.tag("artist"), flac ? "Band" : "Maker");
    EXPECT_EQ(probe.tag("album"), flac ? "Disc" : "Reel");
    EXPECT_EQ(probe.tag("comment"), flac ? "Nice" : "Shot");
  } else {
    EXPECT_FALSE(probe.hasTag("title")) << probe.tag("title");
    EXPECT_FALSE(probe.hasTag("artist")) << probe.tag("artist");
  }
  // Nothing but the output is left in the output folder.
  EXPECT_EQ(folderListing(outDir), std::filesystem::path(out).filename().string());
}

INSTANTIATE_TEST_SUITE_P(AllFormats, EncoderLine, testing::ValuesIn(allCases()), caseName);

// Two whole encoder lines: an AVI cut to MP3, and a tagged FLAC to WMA, with this platform's paths.
TEST(WorkedLines, OtherInputToMp3WithTheCutter) {
  TempFolder folder;
  const std::string in = folder.file("clip.avi");
  makeClip(in, 40);
  std::filesystem::create_directory(folder.file("Out"));
  const std::string out = folder.file("Out") + "/clip.mp3";
  const std::string line = programFolder() + "/data/conv -i \"" + in +
                           "\" -ss 30 -t 90 -y -vn -ab 128k -ar 44100 -ac 2 -map_meta_data \"" +
                           in + "\":\"" + out + "\" \"" + out + "\"";
  RunResult run = runLine(line);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  AudioProbe probe = probeAudio(out);
  ASSERT_TRUE(probe.valid) << probe.complaint;
  EXPECT_EQ(probe.codec, "mp3");
  EXPECT_EQ(probe.sampleRate, 44100);
  EXPECT_EQ(probe.channels, 2);
  EXPECT_NEAR(probe.decodedSeconds, 10.0, 0.1);  // the source ends 10 s after the cut's start
  EXPECT_EQ(probe.tag("title"), "Clip");
  EXPECT_EQ(probe.tag("artist"), "Maker");
}

TEST(WorkedLines, FlacInputToWmaWithTwoTagsAndCarriageReturns) {
  TempFolder folder;
  const std::string tmpWav = folder.file("tmp.wav");
  makeWav(tmpWav, 3);
  std::filesystem::create_directory(folder.file("Out"));
  const std::string out = folder.file("Out") + "/song.wma";
  // A tag dump whose lines end in CR LF leaves the carriage return inside the quotes.
  for (const std::string cr : {"", "\r"}) {
    const std::string line = programFolder() + "/data/conv -i " + tmpWav +
                             " -y -vn -acodec wmav1 -title \"Song" + cr + "\" -author \"Band" + cr +
                             "\" -album \"\" -comment \"\" \"" + out + "\"";
    RunResult run = runLine(line);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    AudioProbe probe = probeAudio(out);
    ASSERT_TRUE(probe.valid) << probe.complaint;
    EXPECT_EQ(probe.codec, "wmav1");
    EXPECT_NEAR(probe.decodedSeconds, 3.0, 0.1);
    EXPECT_EQ(probe.tag("title"), "Song");
    EXPECT_EQ(probe.tag("artist"), "Band");
    EXPECT_FALSE(probe.hasTag("album"));
    EXPECT_FALSE(probe.hasTag("comment"));
  }
}

// The program folder holds what the program starts and plays.
TEST(ProgramFolder, HoldsTheToolsAndTheReminderSound) {
  for (const char* tool : {"sox", "soxi", "conv"}) {
    EXPECT_EQ(access(toolPath(tool).c_str(), X_OK), 0) << tool;
  }
  // SoX picks its mode by the name it is started by: soxi reports, sox converts.
  TempFolder folder;
  makeTaggedFlac(folder.file("a.flac"), 1);
  RunResult info = runProgram({toolPath("soxi"), "-a", folder.file("a.flac")});
  EXPECT_EQ(info.exitCode, 0);
  EXPECT_NE(info.output.find("ARTIST=Band\n"), std::string::npos) << info.output;

  AudioProbe sound = probeAudio(programFolder() + "/sound.wav");
  ASSERT_TRUE(sound.valid) << sound.complaint;
  EXPECT_EQ(sound.codec, "pcm_s16le");
  EXPECT_GT(sound.decodedSeconds, 0.3);
  EXPECT_LT(sound.decodedSeconds, 3.0);
}

}  // namespace
