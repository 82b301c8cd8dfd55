// conv refuses what it cannot convert: a last line "conv: error: <reason>" in words a user can act
// on, a non-zero exit code, and no output, no temporary file, an older output left whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AudioFiles.h"
#include "support/FileSizeLimit.h"
#include "support/PrivateMount.h"
#include "support/RunningProgram.h"
#include "support/TempFolder.h"

namespace {

// Text written as an older output before a failing run; each test compares the file with it byte
// for byte to show conv left it whole.
const std::string kOlder = "the older output\n";

// One source conv must refuse: its name in the test folder, how to create it (Missing creates
// nothing), and the exact reason expected after "conv: error: ".
struct BadInput {
  const char* name;
  const char* file;
  std::function<void(const std::string& path)> make;
  const char* reason;
};

const BadInput kBadInputs[] = {
    {"DamagedHeader", "song.flac",
     [](const std::string& p) {
       makeTaggedFlac(p, 3);
       std::string bytes = readWholeFile(p);
       // Overwrites bytes 8 to 199 with a pattern, so the start of the FLAC no longer parses while
       // the file keeps its size.
       for (std::size_t i = 8; i < 200; ++i) bytes[i] = static_cast<char>(i * 37);
       writeWholeFile(p, bytes);
     },
     "cannot be read as sound"},
    {"CutOffHalfway", "song.flac",
     [](const std::string& p) {
       makeTaggedFlac(p, 3);
       std::string bytes = readWholeFile(p);
       // Keeps the first half of a 3-second FLAC, so what decodes falls short of the length its
       // header gives.
       writeWholeFile(p, bytes.substr(0, bytes.size() / 2));
     },
     "the sound ends early (0:01 of 0:03)"},
    {"ZeroBytes", "x.flac", [](const std::string& p) { writeWholeFile(p, ""); },
     "cannot be read as sound"},
    {"TextNamedFlac", "x.flac",
     [](const std::string& p) { writeWholeFile(p, "This is a note, not audio.\n"); },
     "cannot be read as sound"},
    {"RandomBytesNamedMp3", "x.mp3",
     [](const std::string& p) {
       std::string bytes(20000, '\0');
       unsigned state = 12345;
       // A fixed seed makes the same 20000 bytes on every run, so a failure can be reproduced.
       for (char& c : bytes) c = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
       writeWholeFile(p, bytes);
     },
     "cannot be read as sound"},
    {"Missing", "gone.flac", [](const std::string&) {}, "not a regular file"},
    {"Folder", "dir.flac", [](const std::string& p) { std::filesystem::create_directory(p); },
     "not a regular file"},
    {"Fifo", "fifo.flac", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
     "not a regular file"},
};

// Makes gtest print the case's name in messages instead of a dump of the struct's bytes.
void PrintTo(const BadInput& b, std::ostream* out) { *out << b.name; }

class BadSource : public testing::TestWithParam<BadInput> {};

TEST_P(BadSource, EndsWithTheCauseAndLeavesTheOutputFolderAsItWas) {
  const BadInput& bad = GetParam();
  TempFolder folder;
  const std::string in = folder.file(bad.file);
  bad.make(in);
  std::filesystem::create_directory(folder.file("Out"));
  const std::string out = folder.file("Out") + "/song.mp3";

  // No output yet: none appears.
  RunResult first = runProgram(mp3Line(in, out));
  EXPECT_NE(first.exitCode, 0);
  EXPECT_EQ(failureReason(first.output), bad.reason) << first.output;
  // Out must stay empty: neither the output nor a temporary file may remain after the refusal.
  EXPECT_EQ(folderListing(folder.file("Out")), "");

  // An older output of that name stays whole.
  writeWholeFile(out, kOlder);
  // mp3Line passes -y, so conv is allowed to replace the existing output; this run shows that a
  // refused source still leaves it untouched.
  RunResult second = runProgram(mp3Line(in, out));
  EXPECT_NE(second.exitCode, 0);
  EXPECT_EQ(readWholeFile(out), kOlder);
  // Only the older file is listed, so no temporary was left beside it.
  EXPECT_EQ(folderListing(folder.file("Out")), "song.mp3");
}

// The name generator names each case after its entry's name rather than its index.
INSTANTIATE_TEST_SUITE_P(Inputs, BadSource, testing::ValuesIn(kBadInputs),
                         [](const testing::TestParamInfo<BadInput>& info) {
                           return std::string(info.param.name);
                         });

struct BadLine {
  const char* name;
  std::vector<std::string> args;  // after the program's name; IN and OUT stand for the paths
  // A piece of text that conv's single error line must contain, not the whole reason.
  const char* causeHolds;
};

// Each line is refused by conv before any conversion. ValueMissing puts -ab last with nothing
// after it. ExistingOutputWithoutY relies on the older output the test writes first, since the
// line lacks -y.
const BadLine kBadLines[] = {
    {"UnknownOption", {"-i", "IN", "-y", "-frobnicate", "OUT"}, "unknown option -frobnicate"},
    {"OldOptionOfTheNewFfmpeg",
     {"-i", "IN", "-y", "-metadata", "title=x", "OUT"},
     "unknown option -metadata"},
    {"ValueMissing", {"-i", "IN", "-y", "OUT", "-ab"}, "-ab needs a value"},
    {"RateNotANumber", {"-i", "IN", "-y", "-ar", "fast", "OUT"}, "\"fast\" for -ar"},
    {"BitRateNotANumber", {"-i", "IN", "-y", "-ab", "lots", "OUT"}, "\"lots\" for -ab"},
    {"CutNotATime", {"-i", "IN", "-ss", "soon", "-y", "OUT"}, "\"soon\" for -ss"},
    {"NoInput", {"-y", "OUT"}, "no input"},
    {"NoOutput", {"-i", "IN", "-y"}, "no output"},
    {"TwoOutputs", {"-i", "IN", "-y", "OUT", "OUT"}, "more than one output"},
    {"ExistingOutputWithoutY", {"-i", "IN", "-vn", "OUT"}, "exists"},
};

void PrintTo(const BadLine& b, std::ostream* out) { *out << b.name; }

class RefusedLine : public testing::TestWithParam<BadLine> {};

TEST_P(RefusedLine, PrintsOneLineAndTouchesNothing) {
  TempFolder folder;
  const std::string in = folder.file("a.wav");
  makeWav(in, 1);
  std::filesystem::create_directory(folder.file("Out"));
  const std::string out = folder.file("Out") + "/a.mp3";
  // An older output exists for every case: it is the file ExistingOutputWithoutY must refuse to
  // replace, and the other cases show it stays untouched.
  writeWholeFile(out, kOlder);

  std::vector<std::string> argv = {toolPath("conv")};
  for (const std::string& a : GetParam().args)
    argv.push_back(a == "IN" ? in : a == "OUT" ? out : a);
  RunResult run = runProgram(argv);
  EXPECT_NE(run.exitCode, 0);
  // rfind from position 0 checks that the text starts with the head.
  EXPECT_EQ(run.output.rfind("conv: error: ", 0), 0u) << run.output;
  // The first line break is the last character, so the text is a single line ending in a newline.
  EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
  EXPECT_NE(run.output.find(GetParam().causeHolds), std::string::npos) << run.output;
  EXPECT_EQ(readWholeFile(out), kOlder);
  EXPECT_EQ(folderListing(folder.file("Out")), "a.mp3");
}

INSTANTIATE_TEST_SUITE_P(Lines, RefusedLine, testing::ValuesIn(kBadLines),
                         [](const testing::TestParamInfo<BadLine>& info) {
                           return std::string(info.param.name);
                         });

// An output folder that cannot take the temporary file: conv names the system's reason (and a
// full disk as such) before FFmpeg starts.
struct FolderFault {
  const char* name;
  // Turns the output folder into the fault; false (with why) when this machine cannot.
  std::function<bool(const std::string& out, std::unique_ptr<PrivateMount>&, std::string& why)>
      prepare;
  // The full reason expected on conv's last line, including the system's own wording.
  const char* reason;
};

// A mount on the folder, kept until the test ends.
template <typename... Options>
auto mounted(Options... options) {
  // Captures the mount options by copy, so the lambda can sit in the table and be called later.
  // The mount is stored in the caller's pointer, so it lasts until the test ends; ok() and why()
  // report whether it took.
  return [=](const std::string& out, std::unique_ptr<PrivateMount>& mount, std::string& why) {
    mount = std::make_unique<PrivateMount>(out, options...);
    why = mount->why();
    return mount->ok();
  };
}

const FolderFault kFolderFaults[] = {
    {"ReadOnlyFileSystem", mounted(std::string("size=1m"), true),
     "the output folder cannot be written: Read-only file system"},
    {"ReadOnlyBindMount", mounted(PrivateMount::ReadOnlyBind{}),
     "the output folder cannot be written: Read-only file system"},
    {"NoInodeLeft",
     [](const std::string& out, std::unique_ptr<PrivateMount>& mount, std::string& why) {
       // A tmpfs with two inodes in all. Once x takes the last one, creating conv's temporary
       // fails for lack of space, which conv must call a full disk.
       if (!mounted(std::string("size=1m,nr_inodes=2"))(out, mount, why)) return false;
       writeWholeFile(out + "/x", "");  // the last inode
       return true;
     },
     "the disk is full"},
    {"Missing",
     [](const std::string& out, std::unique_ptr<PrivateMount>&, std::string&) {
       // remove returns whether it removed the folder, and prepare passes that on; false makes the
       // test skip this case.
       return std::filesystem::remove(out);
     },
     "the output folder cannot be written: No such file or directory"},
    {"AFileInItsPlace",
     [](const std::string& out, std::unique_ptr<PrivateMount>&, std::string&) {
       std::filesystem::remove(out);
       writeWholeFile(out, "a file, not a folder");
       return true;
     },
     "the output folder cannot be written: Not a directory"},
};

void PrintTo(const FolderFault& f, std::ostream* out) { *out << f.name; }

class UnwritableFolder : public testing::TestWithParam<FolderFault> {};

TEST_P(UnwritableFolder, NamesTheReasonAndWritesNothing) {
  const FolderFault& fault = GetParam();
  TempFolder folder;
  const std::string in = folder.file("a.wav");
  makeWav(in, 1);
  const std::string outFolder = folder.file("Out");
  std::filesystem::create_directory(outFolder);
  std::unique_ptr<PrivateMount> mount;
  std::string why;
  // A fault this machine cannot set up skips the case rather than failing it.
  if (!fault.prepare(outFolder, mount, why)) GTEST_SKIP() << "cannot mount here: " << why;
  RunResult run = runProgram(mp3Line(in, outFolder + "/a.mp3"));
  EXPECT_NE(run.exitCode, 0);
  EXPECT_EQ(failureReason(run.output), fault.reason) << run.output;
  // With the folder missing or a file in its place, the iterator records the error in notAFolder
  // and the loop runs no times.
  std::error_code notAFolder;
  for (const auto& entry : std::filesystem::directory_iterator(outFolder, notAFolder)) {
    const std::string name = entry.path().filename().string();
    // Neither the output nor any file starting with ".conv-" may remain in the folder.
    EXPECT_TRUE(name != "a.mp3" && name.rfind(".conv-", 0) != 0) << "left behind: " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableFolder, testing::ValuesIn(kFolderFaults),
                         [](const testing::TestParamInfo<FolderFault>& info) {
                           return std::string(info.param.name);
                         });

// A cut that starts past the end, or lasts no time: no file of headers alone, in any format.
TEST(ConvFailure, CutThatHoldsNoSoundGivesNoFile) {
  TempFolder folder;
  const std::string in = folder.file("source.wav");
  makeWav(in, 2);
  // Starting 5 s into a 2 s source lies past its end; starting at 0.5 s with length 0 lasts no
  // time.
  const std::pair<const char*, const char*> cuts[] = {{"5", "8"}, {"0.5", "0"}};
  for (const auto& [start, length] : cuts) {
    // Each of these formats is tried with both cuts, so no format may leave a file of headers
    // alone.
    for (const char* ext : {"mp3", "wma", "ogg", "wav", "flac", "ac3", "aac", "amr", "mpg"}) {
      const std::string out = folder.file(std::string("a.") + ext);
      RunResult run =
          runProgram({toolPath("conv"), "-i", in, "-ss", start, "-t", length, "-y", "-vn", out});
      EXPECT_NE(run.exitCode, 0) << ext << " " << start;
      EXPECT_EQ(failureReason(run.output), "the cut holds no sound") << run.output;
      EXPECT_FALSE(fileExists(out)) << ext << " " << start;
    }
  }
  // After all 18 runs (2 cuts by 9 formats), only the source is left.
  EXPECT_EQ(folderListing(folder.path()), "source.wav");
}

// FFmpeg that fails after it has written part of the file, or that is not there at all.
TEST(ConvFailure, FfmpegFailingHalfwayLeavesNoHalfWrittenFile) {
  TempFolder folder;
  const std::string in = folder.file("a.wav");
  makeWav(in, 1);
  const std::string fake = folder.file("fake-ffmpeg");
  // The script loops to find its last argument (conv's output, prefixed with "file:"), writes a
  // few bytes there, reports a disk error on standard error, and exits with 1.
  writeStandIn(fake,
               "for last; do :; done\n"
               "echo 'half an mp3' > \"${last#file:}\"\n"
               "echo 'Fake failure: disk full' >&2\n"
               "exit 1\n");
  const std::string out = folder.file("a.mp3");
  // The second path does not exist, so conv cannot start its encoder at all.
  for (const std::string ffmpeg : {fake, folder.file("no-such-ffmpeg")}) {
    // The older output is rewritten before each pass, so both passes start from the same state.
    writeWholeFile(out, kOlder);
    RunResult run = runProgram(withFfmpeg(ffmpeg, mp3Line(in, out)));
    EXPECT_NE(run.exitCode, 0) << ffmpeg;
    EXPECT_EQ(readWholeFile(out), kOlder);
    // Only the three files the test made remain, so no temporary is left.
    EXPECT_EQ(folderListing(folder.path()), "a.mp3 a.wav fake-ffmpeg");
    if (ffmpeg == fake) {
      EXPECT_EQ(failureReason(run.output), "cannot be read as sound") << run.output;
      EXPECT_EQ(lineBeforeLast(run.output), "conv: encoding failed: Fake failure: disk full");
    } else {
      EXPECT_EQ(failureReason(run.output), "the encoder cannot start: No such file or directory")
          << run.output;
      EXPECT_EQ(lineBeforeLast(run.output),
                "conv: cannot start " + ffmpeg + ": No such file or directory");
    }
  }
}

// The source itself under another name is never the output: conv refuses before it writes
// anything, and the source stays byte for byte.
TEST(ConvFailure, OutputThatIsTheSourceIsRefused) {
  struct Way {
    const char* name;
    std::function<std::string(const std::string& in, const std::string& folder)> output;
  };
  const Way ways[] = {
      {"the same path", [](const std::string& in, const std::string&) { return in; }},
      {"the same path spelt otherwise",
       [](const std::string&, const std::string& folder) { return folder + "/./Sub/../a.mp3"; }},
      {"a hard link",
       [](const std::string& in, const std::string& folder) {
         // A hard link shares the source's inode, so only the file's identity, not its path, shows
         // the two are one file.
         std::filesystem::create_hard_link(in, folder + "/Sub/linked.mp3");
         return folder + "/Sub/linked.mp3";
       }},
      {"a symbolic link",
       [](const std::string& in, const std::string& folder) {
         std::filesystem::create_symlink(in, folder + "/Sub/symlinked.mp3");
         return folder + "/Sub/symlinked.mp3";
       }},
      {"a link to its folder",
       [](const std::string&, const std::string& folder) {
         // Sub/up points back at the folder, so Sub/up/a.mp3 reaches the source through a
         // directory link.
         std::filesystem::create_directory_symlink(folder, folder + "/Sub/up");
         return folder + "/Sub/up/a.mp3";
       }},
  };
  for (const Way& way : ways) {
    // A fresh folder for each way keeps the links made for one case out of the next.
    TempFolder folder;
    std::filesystem::create_directory(folder.file("Sub"));
    const std::string in = folder.file("a.mp3");
    makeWav(folder.file("source.wav"), 1);
    // The source is an MP3 conv made from a WAV, so it decodes, and only the clash with the output
    // can cause the refusal.
    RunResult made = runProgram({toolPath("conv"), "-i", folder.file("source.wav"), "-y", in});
    ASSERT_EQ(made.exitCode, 0) << made.output;
    const std::string before = readWholeFile(in);
    const std::string out = way.output(in, folder.path());
    // The listing of both folders, links included, is taken before the run and must be identical
    // after it.
    const std::string listing =
        folderListing(folder.path()) + " / " + folderListing(folder.file("Sub"));

    RunResult run = runProgram(mp3Line(in, out));
    EXPECT_NE(run.exitCode, 0) << way.name;
    EXPECT_EQ(failureReason(run.output), "the output would replace the source") << way.name << "\n"
                                                                                << run.output;
    EXPECT_TRUE(readWholeFile(in) == before) << way.name;
    EXPECT_EQ(folderListing(folder.path()) + " / " + folderListing(folder.file("Sub")), listing)
        << way.name;
  }
}

// A full disk that FFmpeg notices only when it closes the file: it says so and still ends with 0,
// and the file lacks its last bytes. Too few are lost for the length check to see, so only
// FFmpeg's words tell. The stand-in encodes for real, cuts the file and says what FFmpeg says;
// the read-back goes to the real FFmpeg.
TEST(ConvFailure, FullDiskThatFfmpegReportsOnlyAtTheCloseKeepsTheOlderOutput) {
  TempFolder folder;
  const std::string in = folder.file("a.wav");
  makeWav(in, 10);
  const std::string standIn = folder.file("ffmpeg-on-a-full-disk");
  // The script passes any call whose last argument lacks "file:" (the read-back) straight to the
  // real FFmpeg. For the encode, it runs FFmpeg, exits with FFmpeg's code if that fails, and
  // otherwise cuts 600 bytes off the result. It then prints a close-time disk error and exits with
  // 0.
  writeStandIn(standIn,
               "for last; do :; done\n"
               "case $last in file:*) ;; *) exec ffmpeg \"$@\" ;; esac\n"
               "ffmpeg \"$@\" || exit\n"
               "target=${last#file:}\n"
               "truncate -s $(( $(stat -c %s \"$target\") - 600 )) \"$target\"\n"
               "echo \"Error closing file $last: No space left on device\" >&2\n"
               "exit 0\n");
  const std::string out = folder.file("a.mp3");
  writeWholeFile(out, kOlder);
  RunResult run = runProgram(withFfmpeg(standIn, mp3Line(in, out)));
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_EQ(failureReason(run.output), "the disk is full") << run.output;
  EXPECT_TRUE(readWholeFile(out) == kOlder) << "the older output was replaced";
  // Only the three files the test made remain, so no temporary is left.
  EXPECT_EQ(folderListing(folder.path()), "a.mp3 a.wav ffmpeg-on-a-full-disk");
}

// The disk fills up while FFmpeg writes: the older output stays byte for byte.
struct WriteFault {
  const char* name;
  const char* ext;
  bool fullFileSystem;  // a 200 kB file system in the output's place, else a limit on file size
  long limitKb;         // the limit (a minute of the format takes more)
  const char* reason;
};

const WriteFault kWriteFaults[] = {
    {"FullFileSystemMp3", "mp3", true, 200, "the disk is full"},
    {"FullFileSystemMpg", "mpg", true, 200, "the disk is full"},
    {"FullFileSystemAmr", "amr", true, 20, "the disk is full"},
    {"FileSizeLimitMp3", "mp3", false, 100, "the output cannot be written: File too large"},
    {"FileSizeLimitAmr", "amr", false, 20, "the output cannot be written: File too large"},
};

void PrintTo(const WriteFault& f, std::ostream* out) { *out << f.name; }

class WriteFailure : public testing::TestWithParam<WriteFault> {};

TEST_P(WriteFailure, LeavesTheOlderOutputByteForByte) {
  const WriteFault& fault = GetParam();
  TempFolder folder;
  const std::string in = folder.file("long.wav");
  // A 60-second source, long enough that its output runs past the limit in the table.
  makeWav(in, 60);
  const std::string older = folder.file(std::string("older.") + fault.ext);
  makeWav(folder.file("short.wav"), 1);
  // The older output is a real conversion of a 1-second source into the same format.
  RunResult made = runProgram({toolPath("conv"), "-i", folder.file("short.wav"), "-y", older});
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const std::string outFolder = folder.file("Out");
  std::filesystem::create_directory(outFolder);
  const std::string out = outFolder + "/song." + fault.ext;

  RunResult run;
  if (fault.fullFileSystem) {
    // The checks of the output folder for this case run inside the branch, while full is still in
    // scope.
    PrivateMount full(outFolder, "size=" + std::to_string(fault.limitKb) + "k");
    if (!full.ok()) GTEST_SKIP() << "no tmpfs can be mounted here: " << full.why();
    // The older output is copied in before conv runs, so it already occupies part of the small
    // file system's space.
    writeWholeFile(out, readWholeFile(older));
    run = runProgram({toolPath("conv"), "-i", in, "-y", out});
    EXPECT_EQ(folderListing(outFolder), "song." + std::string(fault.ext));
    EXPECT_TRUE(readWholeFile(out) == readWholeFile(older));
  } else {
    writeWholeFile(out, readWholeFile(older));
    // The limit is given in bytes: limitKb of 100 gives 102400.
    FileSizeLimit limit(fault.limitKb * 1024);
    ASSERT_TRUE(limit.ok());
    run = runProgram({toolPath("conv"), "-i", in, "-y", out});
  }
  EXPECT_NE(run.exitCode, 0) << run.output;
  EXPECT_EQ(failureReason(run.output), fault.reason) << run.output;
  // In the size-limit case, the older output and the listing are checked only here, after the run;
  // the mount case checks them inside its branch.
  if (!fault.fullFileSystem) {
    EXPECT_TRUE(readWholeFile(out) == readWholeFile(older));
    EXPECT_EQ(folderListing(outFolder), "song." + std::string(fault.ext));
  }
}

// The name generator names each fault after its entry.
INSTANTIATE_TEST_SUITE_P(Faults, WriteFailure, testing::ValuesIn(kWriteFaults),
                         [](const testing::TestParamInfo<WriteFault>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
