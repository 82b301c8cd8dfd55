// The batch run end to end with the real tools of the program folder (soxi, sox, conv), a fake
// window, and the recording shell and sound.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <memory>

#include "BatchRunFixture.h"
#include "engine/OutputNaming.h"
#include "engine/WindowCommandLines.h"
#include "platform/InstanceFolder.h"
#include "platform/MessageBox.h"
#include "platform/TempRoot.h"
#include "support/FileModesObeyed.h"
#include "support/FileSizeLimit.h"
#include "support/PrivateMount.h"

namespace batchrun {
namespace {

using Choice = ConversionWindow::Choice;

class BatchRunTools : public BatchRunFixture {
 protected:
  void expectLength(const std::string& path, double seconds, double slack = 0.15) {
    EXPECT_NEAR(probeDuration(path), seconds, slack) << path;
  }
  void expectRunEnded() {
    const auto tail = endOfRunLog(window.txtPath, true);
    EXPECT_EQ(logTail(tail.size()), tail);
    EXPECT_EQ(logCount("caption:Done."), 1);
    EXPECT_FALSE(run.running());
  }
};

TEST_F(BatchRunTools, TwoTaggedFlacFilesToMp3) {
  makeFlac(in + "/first.flac", 3, {"TITLE=Song", "ARTIST=Band", "ALBUM=Disc", "COMMENT=Nice"});
  makeFlac(in + "/second.flac", 2, {"TITLE=Other", "ALBUMARTIST=Various"});
  window.queue(in + "/first.flac");
  window.queue(in + "/second.flac");

  EXPECT_TRUE(run.ConvertFiles());

  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(window.lstFile.empty());
  EXPECT_TRUE(window.LVRows.empty());
  expectRunEnded();

  const auto first = probeTags(out + "/first.mp3");
  EXPECT_EQ(first.count("title") ? first.at("title") : "", "Song");
  EXPECT_EQ(first.count("artist") ? first.at("artist") : "", "Band");
  EXPECT_EQ(first.count("album") ? first.at("album") : "", "Disc");
  EXPECT_EQ(first.count("comment") ? first.at("comment") : "", "Nice");
  expectLength(out + "/first.mp3", 3);

  // The second file's own tags only: ALBUMARTIST is no ARTIST, and nothing of the first file.
  const auto second = probeTags(out + "/second.mp3");
  EXPECT_EQ(second.count("title") ? second.at("title") : "", "Other");
  EXPECT_EQ(second.count("artist"), 0u);
  EXPECT_EQ(second.count("album"), 0u);
  EXPECT_EQ(second.count("comment"), 0u);
  expectLength(out + "/second.mp3", 2);

  // The decoded WAV is gone; the tag dump of the last FLAC file stays, with a final CR LF.
  EXPECT_FALSE(std::filesystem::exists(*engine::tempWavPath()));
  EXPECT_EQ(readWholeFile(*engine::tagDumpPath()), "TITLE=Other\nALBUMARTIST=Various\n\r\n");
  EXPECT_EQ(treeOf(out), (std::vector<std::string>{"first.mp3", "second.mp3"}));
  EXPECT_TRUE(treeOf(cwd).empty());

  // The busy bar runs through the tag dump and is off while the encoder runs.
  EXPECT_EQ(toolSteps, (std::vector<std::string>{"soxi Timer2:on", "conv Timer2:off",
                                                 "soxi Timer2:on", "conv Timer2:off"}));
  EXPECT_EQ(logCount("caption:Preparing Files..."), 2);
}

// A FLAC file's own four tags reach the output, whatever the case of their names and whatever
// other tags end in the same words: one tagged by SoX in upper case among misleading neighbours;
// one tagged by FFmpeg, which writes the names in lower case (and a comment as DESCRIPTION, which
// is no COMMENT); one SoX made without tags, whose only tag is its own "Comment=". Into each format
// that takes tags.
class OwnTags : public BatchRunTools, public testing::WithParamInterface<int> {};

TEST_P(OwnTags, AFlacFilesOwnTagsReachTheOutput) {
  window.positions[Choice::cmbOF] = GetParam();
  const std::string extension = *engine::outputExtension(GetParam());
  makeFlac(in + "/upper.flac", 1,
           {"TITLE=Real Title", "ARTIST=Real Artist", "ALBUMARTIST=Various Artists",
            "ORIGINALARTIST=Old Artist", "ALBUM=Real Album", "ORIGINALALBUM=Old Album",
            "SUBTITLE=Live", "COMMENT=see TITLE=Wrong"});
  ASSERT_EQ(runProgram({"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                        "sine=frequency=440:duration=1", "-ac", "2", "-metadata", "title=Low Title",
                        "-metadata", "artist=Low Artist", "-metadata", "album=Low Album",
                        "-metadata", "comment=Low Comment", "file:" + in + "/lower.flac"})
                .exitCode,
            0);
  ASSERT_NE(runProgram({"soxi", "-a", in + "/lower.flac"}).output.find("title=Low Title\n"),
            std::string::npos)
      << "FFmpeg writes the names in lower case";
  makeFlac(in + "/untagged.flac", 1);
  for (const char* name : {"upper", "lower", "untagged"}) window.queue(in + "/" + name + ".flac");

  run.ConvertFiles();

  EXPECT_TRUE(boxes.boxes.empty());
  expectRunEnded();
  const std::map<std::string, std::map<std::string, std::string>> expected = {
      {"upper",
       {{"title", "Real Title"},
        {"artist", "Real Artist"},
        {"album", "Real Album"},
        {"comment", "see TITLE=Wrong"}}},
      {"lower",
       {{"title", "Low Title"},
        {"artist", "Low Artist"},
        {"album", "Low Album"},
        {"comment", "(none)"}}},
      {"untagged",
       {{"title", "(none)"},
        {"artist", "(none)"},
        {"album", "(none)"},
        {"comment", "Processed by SoX"}}},
  };
  for (const auto& [name, tags] : expected) {
    const auto found = probeTags(out + "/" + name + extension);
    for (const auto& [key, value] : tags) {
      EXPECT_EQ(found.count(key) ? found.at(key) : "(none)", value)
          << name << extension << " " << key;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Format, OwnTags, testing::Values(0, 2),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("Mp3") : std::string("Ogg");
                         });

// A tag dump far longer than the pipe holds (embedded lyrics): the title written after it still
// reaches the output, so nothing soxi printed before it ended may be lost.
TEST_F(BatchRunTools, ATitleAfterA120KBTagReachesTheOutput) {
  const std::string lyrics(120 * 1024, 'l');
  makeFlac(in + "/lyrics.flac", 1, {"LYRICS=" + lyrics, "TITLE=Song", "ARTIST=Band"});
  window.queue(in + "/lyrics.flac");

  run.ConvertFiles();

  EXPECT_TRUE(boxes.boxes.empty());
  expectRunEnded();
  const auto tags = probeTags(out + "/lyrics.mp3");
  EXPECT_EQ(tags.count("title") ? tags.at("title") : "", "Song");
  EXPECT_EQ(tags.count("artist") ? tags.at("artist") : "", "Band");
  EXPECT_EQ(readWholeFile(*engine::tagDumpPath()),
            "LYRICS=" + lyrics + "\nTITLE=Song\nARTIST=Band\n\r\n");
}

TEST_F(BatchRunTools, MixedQueueToOgg) {
  window.positions[Choice::cmbOF] = 2;
  makeFlac(in + "/song.flac", 2, {"TITLE=Song"});
  makeMp4(in + "/clip.mp4", 3, "Clip");
  window.queue(in + "/song.flac");
  window.queue(in + "/clip.mp4");

  run.ConvertFiles();

  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(window.lstFile.empty());
  expectRunEnded();
  EXPECT_EQ(probeCodec(out + "/song.ogg"), "vorbis");
  EXPECT_EQ(probeCodec(out + "/clip.ogg"), "vorbis");
  expectLength(out + "/song.ogg", 2);
  expectLength(out + "/clip.ogg", 3);
  EXPECT_EQ(probeTags(out + "/song.ogg")["title"], "Song");
  EXPECT_EQ(probeTags(out + "/clip.ogg")["title"], "Clip");  // copied from the source
  // Each file takes its own path: only the FLAC file goes through soxi.
  EXPECT_EQ(toolSteps, (std::vector<std::string>{"soxi Timer2:on", "conv Timer2:off"}));
  EXPECT_EQ(readWholeFile(*engine::tagDumpPath()), "TITLE=Song\n\r\n");
  EXPECT_FALSE(std::filesystem::exists(*engine::tempWavPath()));
}

TEST_F(BatchRunTools, CutterCutsEveryOutput) {
  shared::MusicCutter = 1;
  shared::CutStart = 2;
  shared::CutDuration = 3;
  makeFlac(in + "/long.flac", 8);
  makeMp4(in + "/long2.mp4", 8, "Long");
  window.queue(in + "/long.flac");
  window.queue(in + "/long2.mp4");

  run.ConvertFiles();

  EXPECT_TRUE(window.lstFile.empty());
  expectRunEnded();
  expectLength(out + "/long.mp3", 3);
  expectLength(out + "/long2.mp3", 3);
}

// A file queued while the first one is encoding (as a drop would, through the message loop) is
// converted in the same run.
TEST_F(BatchRunTools, FileQueuedDuringTheRunIsConvertedInTheSameRun) {
  makeFlac(in + "/a.flac", 2, {"TITLE=A"});
  makeFlac(in + "/b.flac", 2, {"TITLE=B"});
  window.queue(in + "/a.flac");
  bool dropped = false;
  onEncoderOutput = [&](const std::string&) {
    if (dropped) return;
    dropped = true;
    loop.post([&] { window.queue(in + "/b.flac"); });
  };

  run.ConvertFiles();

  EXPECT_TRUE(dropped);
  EXPECT_TRUE(window.lstFile.empty());
  expectRunEnded();
  EXPECT_EQ(logCount("caption:Preparing Files..."), 2);
  EXPECT_EQ(probeTags(out + "/a.mp3")["title"], "A");
  EXPECT_EQ(probeTags(out + "/b.mp3")["title"], "B");
}

// txtPath changed while the first file encodes: the next file goes to the new folder, and the
// folder opened at the end is the new one.
TEST_F(BatchRunTools, OutputFolderChangedDuringTheRun) {
  const std::string newOut = dir.file("new-out");
  std::filesystem::create_directory(newOut);
  makeFlac(in + "/a.flac", 2);
  makeMp4(in + "/b.mp4", 2, "B");
  window.queue(in + "/a.flac");
  window.queue(in + "/b.mp4");
  bool changed = false;
  onEncoderOutput = [&](const std::string&) {
    if (changed) return;
    changed = true;
    loop.post([&] { window.txtPath = newOut; });
  };

  run.ConvertFiles();

  EXPECT_TRUE(window.lstFile.empty());
  EXPECT_EQ(treeOf(out), std::vector<std::string>{"a.mp3"});
  EXPECT_EQ(treeOf(newOut), std::vector<std::string>{"b.mp3"});
  expectRunEnded();
  EXPECT_EQ(logCount("shell:" + newOut), 1);
}

// Inputs the tools cannot read: each fails, leaves the queue and is named in the one message at
// the end, and the good files around them convert. Nothing is written outside the output folder.
TEST_F(BatchRunTools, BadInputsLeaveTheQueueAndGoodOnesConvert) {
  const std::string odd = in + "/-\"odd\" name.flac";
  makeFlac(in + "/good1.flac", 2, {"TITLE=Good1"});
  makeFlac(odd, 2, {"TITLE=Odd"});
  makeFlac(in + "/good2.flac", 2);
  writeWholeFile(in + "/corrupt.flac", "fLaC" + std::string(4000, '\x5a'));
  writeWholeFile(in + "/empty.flac", "");
  writeWholeFile(in + "/text.mp3", "This is not music.\n");
  makeFlac(in + "/vanished.flac", 2);
  makeMp4(in + "/good3.mp4", 2, "Good3");
  for (const char* name : {"good1.flac", "corrupt.flac", "empty.flac", "text.mp3", "vanished.flac",
                           "-\"odd\" name.flac", "good3.mp4", "good2.flac"}) {
    window.queue(in + "/" + name);
  }
  std::filesystem::remove(in + "/vanished.flac");
  const auto before = treeOf(dir.path());

  run.ConvertFiles();

  EXPECT_TRUE(window.lstFile.empty());
  EXPECT_TRUE(window.LVRows.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "4 of 8 files could not be converted:\n" + in +
                                     "/corrupt.flac: cannot be read as sound\n" + in +
                                     "/empty.flac: cannot be read as sound\n" + in +
                                     "/text.mp3: cannot be read as sound\n" + in +
                                     "/vanished.flac: not a regular file");
  expectRunEnded();
  expectLength(out + "/good1.mp3", 2);
  expectLength(out + "/-\"odd\" name.mp3", 2);
  expectLength(out + "/good3.mp3", 2);
  expectLength(out + "/good2.mp3", 2);
  EXPECT_EQ(probeTags(out + "/-\"odd\" name.mp3")["title"], "Odd");
  EXPECT_EQ(treeOf(out),
            (std::vector<std::string>{"-\"odd\" name.mp3", "good1.mp3", "good2.mp3", "good3.mp3"}));

  // Outside the output folder and the temp root nothing new: the inputs as they were, and an
  // empty current directory.
  std::vector<std::string> after;
  for (const auto& path : treeOf(dir.path())) {
    if (path.rfind("out/", 0) == 0) continue;
    after.push_back(path);
  }
  EXPECT_EQ(after, before);
  EXPECT_EQ(treeOf(*platform::instanceFolder()),
            (std::vector<std::string>{"11.txt", "lock", "tmp"}));
}

// A decoded WAV left over from an earlier run is never encoded under the name of a FLAC file
// that cannot be decoded.
TEST_F(BatchRunTools, LeftOverDecodedWavIsNotEncodedForAnUndecodableFile) {
  ASSERT_EQ(platform::tempRoot(), tempRootPath());  // made private, as the run wants it
  std::filesystem::create_directories(*engine::tempFilesFolder());
  makeFlac(in + "/earlier.flac", 2);
  ASSERT_EQ(runProgram({"sox", in + "/earlier.flac", *engine::tempWavPath()}).exitCode, 0);
  writeWholeFile(in + "/corrupt.flac", "fLaC" + std::string(4000, '\x5a'));
  window.queue(in + "/corrupt.flac");

  run.ConvertFiles();

  EXPECT_TRUE(window.lstFile.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "1 of 1 file could not be converted:\n" + in +
                                     "/corrupt.flac: cannot be read as sound");
  EXPECT_TRUE(treeOf(out).empty());
}

// The decoded WAV runs out of room (the tools inherit a file size limit far below the long file's
// WAV, as a full temp disk would stop them): that file is named with what was decoded of it and
// never encoded, while a file whose WAV fits converts whole.
TEST_F(BatchRunTools, ADecodeCutShortByAFullDiskIsNeverEncoded) {
  makeFlac(in + "/long.flac", 3);   // a WAV of about 530 KB
  makeFlac(in + "/short.flac", 1);  // about 176 KB
  window.queue(in + "/long.flac");
  window.queue(in + "/short.flac");

  {
    FileSizeLimit limit(200 * 1024);
    ASSERT_TRUE(limit.ok());
    run.ConvertFiles();
  }

  EXPECT_TRUE(window.lstFile.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "1 of 2 files could not be converted:\n" + in +
                                     "/long.flac: the sound ends early (0:01 of 0:03)");
  EXPECT_EQ(treeOf(out), std::vector<std::string>{"short.mp3"});
  EXPECT_NEAR(fixtures::decodedSeconds(out + "/short.mp3"), 1, 0.02);
  EXPECT_FALSE(std::filesystem::exists(*engine::tempWavPath()));
}

// The output folder is the sources' own: no source is ever replaced, whatever the format. Each
// output whose plain name is a source of the run (the file converted, one still queued, or one
// converted earlier in the run) gets the next free number, and every source gets a complete output
// of its own. The second run's queue turns the order round, so x.flac comes after x.mp3.
TEST_F(BatchRunTools, SourcesInTheOutputFolderAreNeverReplaced) {
  const std::string music = dir.file("music");
  std::filesystem::create_directory(music);
  window.txtPath = music;
  // Each source has a length of its own, so each output shows whose sound it holds.
  const std::map<std::string, double> seconds = {
      {"song.wav", 2}, {"tune.mp3", 3}, {"x.flac", 4}, {"x.mp3", 5}};
  ASSERT_EQ(runProgram({"sox", "-n", "-r", "48000", "-c", "2", "-b", "24", music + "/song.wav",
                        "synth", "2", "sine", "440"})
                .exitCode,
            0);
  ASSERT_TRUE(fixtures::makeMp3(music + "/tune.mp3", 3));
  makeFlac(music + "/x.flac", 4);
  ASSERT_TRUE(fixtures::makeMp3(music + "/x.mp3", 5));
  std::map<std::string, std::string> sources;
  for (const auto& [name, length] : seconds) sources[name] = readWholeFile(music + "/" + name);

  struct Pass {
    int format;                                  // cmbOF position
    std::vector<std::string> queue;              // in queue order
    std::map<std::string, std::string> outputs;  // source -> its output
  };
  const std::vector<Pass> passes = {
      {3,
       {"song.wav", "tune.mp3", "x.flac", "x.mp3"},
       {{"song.wav", "song (2).wav"},
        {"tune.mp3", "tune.wav"},
        {"x.flac", "x.wav"},
        {"x.mp3", "x (2).wav"}}},
      {0,
       {"x.mp3", "x.flac", "tune.mp3", "song.wav"},
       {{"x.mp3", "x (2).mp3"},
        {"x.flac", "x (3).mp3"},
        {"tune.mp3", "tune (2).mp3"},
        {"song.wav", "song.mp3"}}},
  };
  std::vector<std::string> expectedTree;
  for (const auto& [name, bytes] : sources) expectedTree.push_back(name);
  for (const Pass& pass : passes) {
    SCOPED_TRACE(pass.format);
    window.positions[Choice::cmbOF] = pass.format;
    for (const auto& name : pass.queue) window.queue(music + "/" + name);

    run.ConvertFiles();

    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.back().text;
    EXPECT_TRUE(window.lstFile.empty());
    for (const auto& [name, bytes] : sources) {
      EXPECT_TRUE(readWholeFile(music + "/" + name) == bytes) << name << " was written over";
    }
    for (const auto& [source, output] : pass.outputs) {
      EXPECT_NEAR(fixtures::decodedSeconds(music + "/" + output), seconds.at(source),
                  seconds.at(source) * 0.02)
          << output << " holds the sound of " << source;
      expectedTree.push_back(output);
    }
    std::sort(expectedTree.begin(), expectedTree.end());
    EXPECT_EQ(treeOf(music), expectedTree);
  }
}

// Every failure says why, in plain words, in the one message at the end of one run: each row is a
// file of the queue, with the output folder it is converted into. The folder faults are at the
// file layer (a read-only and a full file system mounted for the test), as the tests run as root.
TEST_F(BatchRunTools, EveryFailureSaysWhy) {
  struct Row {
    std::string source;                                 // in the input folder
    std::function<void(const std::string& path)> make;  // makes the source
    std::string folder;                                 // the output folder for it
    std::string reason;                                 // "" when it converts
    std::string output;                                 // its output's name, when it converts
  };
  const std::string readOnly = dir.file("read-only");
  const std::string full = dir.file("full");
  const std::string aFile = dir.file("a-file");
  for (const auto& folder : {readOnly, full}) std::filesystem::create_directory(folder);
  writeWholeFile(aFile, "not a folder");
  const std::string latin1 = "caf\xe9";  // a name that is no UTF-8, as old archives hold
  const auto mp3 = [](double seconds) {
    return [seconds](const std::string& p) { ASSERT_TRUE(fixtures::makeMp3(p, seconds)) << p; };
  };
  const std::vector<Row> rows = {
      {"fifo.mp3", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, out,
       "not a regular file", ""},
      {"truncated.flac",
       [](const std::string& p) {
         makeFlac(p, 3);
         std::filesystem::resize_file(p, std::filesystem::file_size(p) * 4 / 10);
       },
       out, "the sound ends early (0:01 of 0:03)", ""},
      {"noise.mp3",
       [](const std::string& p) {
         std::string bytes(20000, '\0');
         uint32_t state = 99;
         for (char& c : bytes) c = static_cast<char>((state = state * 1103515245 + 12345) >> 16);
         writeWholeFile(p, bytes);
       },
       out, "cannot be read as sound", ""},
      {"read-only.mp3", mp3(1), readOnly,
       "the output folder cannot be written: Read-only file system", ""},
      {"full.wav", [](const std::string& p) { fixtures::makeWav(p, 10); }, full, "the disk is full",
       ""},
      {"folder-is-a-file.mp3", mp3(1), aFile,
       "the output folder cannot be written: Not a directory", ""},
      {"no-parent.mp3", mp3(1), dir.file("no/such"),
       "the output folder cannot be written: No such file or directory", ""},
      // What a setup.ini with a NUL byte in its folder line gives: never the folder before it.
      {"nul.mp3", mp3(1), out + std::string("\0", 1) + "x",
       "the output folder cannot be written: its name holds a NUL byte, which no folder name can "
       "hold",
       ""},
      {latin1 + ".mp3", mp3(1), out, "", latin1 + ".mp3"},
      {"good.flac", [](const std::string& p) { makeFlac(p, 1); }, out, "", "good.mp3"},
  };

  // The faults of the file layer; where mounting is not permitted, their rows are left out.
  PrivateMount readOnlyMount(readOnly, "size=64k", true);
  PrivateMount fullMount(full, "size=64k");
  std::string leftOut;
  std::map<std::string, std::string> folderOf;
  std::string expected;
  int queued = 0;
  int failed = 0;
  for (const Row& row : rows) {
    if ((row.folder == readOnly && !readOnlyMount.ok()) ||
        (row.folder == full && !fullMount.ok())) {
      leftOut += " " + row.source;
      continue;
    }
    const std::string path = in + "/" + row.source;
    row.make(path);
    if (HasFatalFailure()) return;
    window.queue(path);
    folderOf[path] = row.folder;
    ++queued;
    if (!row.reason.empty()) {
      ++failed;
      expected += "\n" + path + ": " + row.reason;
    }
  }
  window.txtPathFor = [&](const std::string& entry) {
    return folderOf.count(entry) ? folderOf.at(entry) : out;
  };

  run.ConvertFiles();

  EXPECT_TRUE(window.lstFile.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, std::to_string(failed) + " of " + std::to_string(queued) +
                                     " files could not be converted:" + expected);
  // Outputs only of the files that converted, whole, under their sources' bytes.
  EXPECT_EQ(treeOf(out), (std::vector<std::string>{latin1 + ".mp3", "good.mp3"}));
  EXPECT_NEAR(fixtures::decodedSeconds(out + "/" + latin1 + ".mp3"), 1, 0.02);
  EXPECT_NEAR(fixtures::decodedSeconds(out + "/good.mp3"), 1, 0.02);
  if (fullMount.ok()) EXPECT_TRUE(treeOf(full).empty());
  if (!leftOut.empty()) {
    GTEST_SKIP() << "rows left out, as no file system can be mounted here (" << readOnlyMount.why()
                 << fullMount.why() << "):" << leftOut;
  }
}

// Through the real tools, what the user may not read and an output's name no output can take say
// so, and no tool runs for them: the tools never get to give a reason of their own. Permission
// bits bind the test's thread during the run, as they would an ordinary user (the tools it starts
// as root could still read everything).
TEST_F(BatchRunTools, UnreadableSourcesAndUnusableNamesSayWhy) {
  const auto locked = [](const std::string& p) { ASSERT_EQ(chmod(p.c_str(), 0), 0); };
  fixtures::makeWav(in + "/locked.wav", 1);
  makeFlac(in + "/locked.flac", 1);
  locked(in + "/locked.wav");
  locked(in + "/locked.flac");
  ASSERT_TRUE(fixtures::makeMp3(in + "/taken.mp3", 1));
  std::filesystem::create_directory(out + "/taken.mp3");
  // "<252 bytes>.mp3" is one byte more than a name may have; FFmpeg names the format it makes by
  // the extension, so the source is renamed after.
  const std::string tooLong = in + "/" + std::string(252, 'n');
  ASSERT_TRUE(fixtures::makeMp3(in + "/made.mp3", 1));
  std::filesystem::rename(in + "/made.mp3", tooLong);
  makeFlac(in + "/good.flac", 1);
  for (const std::string& path :
       {in + "/locked.wav", in + "/locked.flac", in + "/taken.mp3", tooLong, in + "/good.flac"}) {
    window.queue(path);
  }

  {
    FileModesObeyed modes;
    ASSERT_TRUE(modes.ok());
    run.ConvertFiles();
  }

  EXPECT_TRUE(window.lstFile.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            "4 of 5 files could not be converted:\n" + in +
                "/locked.wav: cannot be opened: Permission denied\n" + in +
                "/locked.flac: cannot be opened: Permission denied\n" + in +
                "/taken.mp3: the output's name cannot be used: Is a directory\n" + tooLong +
                ": the output's name cannot be used: File name too long");
  EXPECT_EQ(toolSteps, (std::vector<std::string>{"soxi Timer2:on", "conv Timer2:off"}))
      << "the tools ran for the good file only";
  EXPECT_EQ(treeOf(out), (std::vector<std::string>{"good.mp3", "taken.mp3"}));
  EXPECT_TRUE(std::filesystem::is_directory(out + "/taken.mp3"));
  EXPECT_NEAR(fixtures::decodedSeconds(out + "/good.mp3"), 1, 0.02);
}

// The decoded WAV fills the disk of the temporary files (a small file system mounted there): the
// file is named with that reason, not as damaged sound, and never encoded.
TEST_F(BatchRunTools, AFullTempDiskIsToldAsSuch) {
  std::filesystem::create_directories(tempRootPath());
  PrivateMount small(tempRootPath(), "size=200k,mode=0700");
  if (!small.ok()) GTEST_SKIP() << "no file system can be mounted here: " << small.why();
  makeFlac(in + "/long.flac", 3);  // a WAV of about 530 KB
  window.queue(in + "/long.flac");

  run.ConvertFiles();

  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            "1 of 1 file could not be converted:\n" + in + "/long.flac: the disk is full");
  EXPECT_TRUE(treeOf(out).empty());
}

// The encoder is not there: the runner's one message, then the end of the run; the queue keeps
// every file. Whatever the first file's kind.
class EncoderMissing : public BatchRunTools, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    BatchRunTools::SetUp();
    std::filesystem::create_directories(program.file("data"));
    for (const char* tool : {"soxi", "sox"}) {
      std::filesystem::create_symlink(std::string(QUORLIN_PROGRAM_DIR) + "/data/" + tool,
                                      program.file("data/") + tool);
    }
    platform::setProgramFolder(program.path());
  }
  TempFolder program;
};

TEST_P(EncoderMissing, OneMessageAndAnOrderlyEnd) {
  const bool flacFirst = GetParam();
  makeFlac(in + "/a.flac", 1, {"TITLE=A"});
  makeMp4(in + "/b.mp4", 1, "B");
  window.queue(in + (flacFirst ? "/a.flac" : "/b.mp4"));
  window.queue(in + (flacFirst ? "/b.mp4" : "/a.flac"));

  run.ConvertFiles();

  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "File or command not found");
  EXPECT_EQ(boxes.boxes[0].title, "Quorlin");
  EXPECT_EQ(boxes.boxes[0].style, platform::kMbIconStop);
  EXPECT_EQ(window.lstFile.size(), 2u);
  EXPECT_EQ(window.LVRows.size(), 2u);
  EXPECT_EQ(logCount("caption:Preparing Files..."), 1);
  std::vector<std::string> tail{"shell:" + out, "sound:" + program.path() + "/sound.wav"};
  for (const char* entry :
       {"picDrag:shown", "Timer2:off", "controlsEnabled", "width:0", "caption:Done."}) {
    tail.push_back(entry);
  }
  EXPECT_EQ(logTail(tail.size()), tail);
  EXPECT_TRUE(treeOf(out).empty());
}

INSTANTIATE_TEST_SUITE_P(FirstFile, EncoderMissing, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Flac") : std::string("Other");
                         });

// Two Quorlins whose runtime folders differ but whose cache folder is one (one home folder on two
// machines) convert at the same time: each output holds its own source's sound and title, never
// the other run's. Each run is a process of its own, as each window is.
TEST_F(BatchRunTools, TwoQuorlinsSharingACacheFolderKeepTheirOwnSound) {
  struct Run {
    std::string name;
    std::vector<double> seconds;
  };
  // Lengths differ across both runs, so an output holding the other run's decode shows it.
  const std::vector<Run> runs{{"a", {1, 2, 3, 4}}, {"b", {1.5, 2.5, 3.5, 4.5}}};
  std::vector<std::unique_ptr<TempFolder>> runtimes;
  std::vector<std::unique_ptr<RunningProgram>> programs;
  for (const Run& r : runs) {
    std::vector<std::string> argv{QUORLIN_TEST_PROGRAMS_DIR "/batch_run", out + "/" + r.name};
    for (size_t i = 0; i < r.seconds.size(); ++i) {
      const std::string flac = in + "/" + r.name + std::to_string(i + 1) + ".flac";
      makeFlac(flac, r.seconds[i], {"TITLE=" + r.name + std::to_string(i + 1)});
      argv.push_back(flac);
    }
    std::filesystem::create_directory(out + "/" + r.name);
    runtimes.push_back(std::make_unique<TempFolder>());
    ASSERT_EQ(setenv("XDG_RUNTIME_DIR", runtimes.back()->path().c_str(), 1), 0);
    programs.push_back(std::make_unique<RunningProgram>(argv));
  }

  for (size_t k = 0; k < runs.size(); ++k) {
    std::string said;
    EXPECT_EQ(programs[k]->finish(&said), 0) << said;
    EXPECT_EQ(said, "") << "no file of run " << runs[k].name << " failed";
    for (size_t i = 0; i < runs[k].seconds.size(); ++i) {
      const std::string name = runs[k].name + std::to_string(i + 1);
      const std::string mp3 = out + "/" + runs[k].name + "/" + name + ".mp3";
      expectLength(mp3, runs[k].seconds[i]);
      const auto tags = probeTags(mp3);
      EXPECT_EQ(tags.count("title") ? tags.at("title") : "", name) << mp3;
    }
  }
  // Each run removed its own folder at its end; nothing of either is left in the cache folder.
  EXPECT_EQ(treeOf(tempRootPath()), std::vector<std::string>{});
}

}  // namespace
}  // namespace batchrun
