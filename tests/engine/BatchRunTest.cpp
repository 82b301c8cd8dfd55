// The batch run's own steps, with no real encoder: the empty queue, the encoder line that does not
// exist, the missing temp root, a stand-in encoder, and a second start from inside a run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "BatchRunFixture.h"
#include "engine/AppError.h"
#include "engine/WindowCommandLines.h"
#include "platform/MessageBox.h"
#include "support/FileModesObeyed.h"

namespace batchrun {
namespace {

using Choice = ConversionWindow::Choice;

class BatchRunTest : public BatchRunFixture {};

class EmptyQueue : public BatchRunFixture, public testing::WithParamInterface<int> {};

TEST_P(EmptyQueue, EndsAtOnceWithTheEndOfRunActionsInOrder) {
  shared::SoundReminder = static_cast<int16_t>(GetParam());
  EXPECT_TRUE(run.ConvertFiles());
  EXPECT_EQ(window.log, endOfRunLog(out, GetParam() == 0));
  EXPECT_TRUE(window.picDragVisible);
  EXPECT_FALSE(window.Timer2);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_TRUE(shared::ToolExeName.empty());  // no tool was started
  // Both folders are made at the start of the run.
  EXPECT_TRUE(std::filesystem::is_directory(out));
  EXPECT_TRUE(std::filesystem::is_directory(*engine::tempFilesFolder()));
  EXPECT_FALSE(run.running());
}

INSTANTIATE_TEST_SUITE_P(SoundReminder, EmptyQueue, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("On") : std::string("Off");
                         });

TEST_F(BatchRunTest, OutputFolderIsMadeOneLevelOnlyAndOpenedAsTyped) {
  window.txtPath = dir.file("missing/deeper");
  run.ConvertFiles();
  EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
  EXPECT_EQ(window.log.front(), "shell:" + dir.file("missing/deeper"));

  window.log.clear();
  window.txtPath = out + "/new/";
  run.ConvertFiles();
  EXPECT_TRUE(std::filesystem::is_directory(out + "/new"));
  EXPECT_EQ(window.log.front(), "shell:" + out + "/new/");  // no "/" is added or taken away
}

// No cmbOF item chosen: no encoder line exists. The runner refuses the empty line with its one
// message, the run stops, and the earlier line is never handed on again.
TEST_F(BatchRunTest, NoEncoderLineEndsTheRunAfterOneMessage) {
  window.positions[Choice::cmbOF] = -1;
  for (const char* name : {"a.mp4", "b.mp4"}) {
    writeWholeFile(in + "/" + name, "video");
    window.queue(in + "/" + name);
  }
  objDOS.setCommandLine("/bin/true earlier file's line");

  EXPECT_TRUE(run.ConvertFiles());

  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "Command Line empty");
  EXPECT_EQ(boxes.boxes[0].title, "Quorlin");
  EXPECT_EQ(boxes.boxes[0].style, platform::kMbIconStop);
  EXPECT_EQ(objDOS.CommandLine(), "");
  EXPECT_EQ(window.lstFile.size(), 2u);  // the queue keeps its files
  EXPECT_EQ(window.LVRows.size(), 2u);
  const auto tail = endOfRunLog(out, true);
  EXPECT_EQ(logTail(tail.size()), tail);
  EXPECT_FALSE(run.running());
}

// Without any private folder for the decoded WAV a FLAC file cannot be decoded: it fails as a
// file of its own, named at the end, while other input converts. Nothing is written in place of
// the refused folder, and no runner message says "Command Line empty".
TEST_F(BatchRunTest, FlacWithoutAnyPrivateFolderFailsAloneAndOthersConvert) {
  std::filesystem::create_directory(dir.file("elsewhere"));
  std::filesystem::create_directory_symlink(dir.file("elsewhere"), tempRootPath());
  folders.setTmpDir(dir.file("missing"));
  makeFlac(in + "/a.flac", 1, {"TITLE=Song"});
  makeFlac(in + "/b.flac", 1);
  ASSERT_EQ(runProgram({"sox", in + "/b.flac", in + "/b.wav"}).exitCode, 0);
  window.queue(in + "/a.flac");
  window.queue(in + "/b.wav");

  run.ConvertFiles();

  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "1 of 2 files could not be converted:\n" + in +
                                     "/a.flac: there is no private folder for the decoded sound");
  EXPECT_TRUE(window.lstFile.empty());
  EXPECT_TRUE(treeOf(dir.file("elsewhere")).empty());
  EXPECT_EQ(treeOf(out), std::vector<std::string>{"b.mp3"});
  EXPECT_EQ(window.log.back(), "caption:Done.");
}

// A stand-in encoder that ends at once: one pass, in the run's order, and the line it was given.
class StandInEncoder : public BatchRunFixture {
 protected:
  void SetUp() override {
    BatchRunFixture::SetUp();
    std::filesystem::create_directories(program.file("data"));
    copyProgram(std::string(QUORLIN_TEST_PROGRAMS_DIR) + "/fake_tool", program.file("data/conv"));
    platform::setProgramFolder(program.path());
  }
  // A small file in the input folder, queued.
  void queueFile(const std::string& name) {
    writeWholeFile(in + "/" + name, "video");
    window.queue(in + "/" + name);
  }

  TempFolder program;
};

// The stand-in ends without writing the output or saying why: the entry leaves the queue all the
// same, and the one message after the end of the run names it.
TEST_F(StandInEncoder, OnePassInOrder) {
  queueFile("clip.mp4");
  run.ConvertFiles();

  std::vector<std::string> expected{"caption:Preparing Files...", "Timer2:on", "Timer2:off"};
  for (const auto& entry : endOfRunLog(out, true)) {
    expected.push_back(entry == std::string("sound:") + QUORLIN_PROGRAM_DIR + "/sound.wav"
                           ? "sound:" + program.path() + "/sound.wav"
                           : entry);
  }
  EXPECT_EQ(window.log, expected);
  EXPECT_TRUE(window.lstFile.empty());
  EXPECT_TRUE(window.LVRows.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "1 of 1 file could not be converted:\n" + in +
                                     "/clip.mp4: the encoder wrote no output");
  EXPECT_EQ(boxes.boxes[0].title, "Quorlin");
  EXPECT_EQ(boxes.boxes[0].style, platform::kMbIconExclamation);
  EXPECT_EQ(shared::ToolExeName, "conv");
  EXPECT_EQ(objDOS.CommandLine().rfind(program.path() + "/data/conv -i \"" + in + "/clip.mp4\"", 0),
            0u)
      << objDOS.CommandLine();
  EXPECT_NE(objDOS.CommandLine().find("\"" + out + "/clip.mp3\""), std::string::npos);
}

// A start from inside a run (a message handled while the encoder runs) is refused at once and
// leaves the run alone; the run then finishes as usual.
TEST_F(StandInEncoder, ASecondStartDuringARunIsRefused) {
  queueFile("a.mp4");
  queueFile("b.mp4");
  std::optional<bool> nested;
  bool runningInside = false;
  loop.post([&] {
    runningInside = run.running();
    nested = run.ConvertFiles();
  });

  EXPECT_FALSE(run.running());
  EXPECT_TRUE(run.ConvertFiles());

  ASSERT_TRUE(nested.has_value());
  EXPECT_FALSE(*nested);
  EXPECT_TRUE(runningInside);
  EXPECT_FALSE(run.running());
  EXPECT_TRUE(window.lstFile.empty());
  EXPECT_EQ(logCount("caption:Done."), 1);
  EXPECT_EQ(logCount("caption:Preparing Files..."), 2);
}

// The window's own CommandOver handler is back in place after the run.
TEST_F(StandInEncoder, RunnerHandlersAreLeftAsTheWindowSetThem) {
  int calls = 0;
  objDOS.CommandOver = [&] {
    ++calls;
    handlers.objDOS_CommandOver();
  };
  queueFile("a.mp4");
  run.ConvertFiles();
  EXPECT_EQ(calls, 1);
  objDOS.CommandOver();
  EXPECT_EQ(calls, 2);
}

// An error that comes out of the runner (a handler run during its wait, here) stops the run, as
// the tool may still be at work: the file stays queued, the window gets its controls back, and the
// one message at the end says what stopped it.
TEST_F(StandInEncoder, AnErrorOutOfTheRunnerStopsTheRunAndIsShown) {
  queueFile("a.mp4");
  queueFile("b.mp4");
  loop.post([] { throw AppError(5, "frmMain", "Invalid procedure call"); });

  EXPECT_TRUE(run.ConvertFiles());

  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "The run stopped early: Invalid procedure call");
  EXPECT_EQ(boxes.boxes[0].title, "Quorlin");
  EXPECT_EQ(boxes.boxes[0].style, platform::kMbIconExclamation);
  EXPECT_EQ(window.lstFile.size(), 2u);
  EXPECT_EQ(logCount("caption:Preparing Files..."), 1);
  const auto tail = endOfRunLog(out, true);
  EXPECT_EQ(logTail(tail.size()).front(), "shell:" + out);
  EXPECT_EQ(window.log.back(), "caption:Done.");
  EXPECT_FALSE(run.running());
}

// The encoder's last line "conv: error: <reason>" is the file's reason; its notes before are not.
TEST_F(StandInEncoder, TheEncodersLastErrorLineIsTheReason) {
  writeWholeFile(program.file("data/conv"),
                 "#!/bin/sh\n"
                 "printf '  Duration: 00:00:03.00, \\nsize=1kB time=1.00 \\r'\n"
                 "printf 'conv: MP3 cannot take 12050 Hz; using 12000 Hz\\n'\n"
                 "printf 'conv: error: stopped by signal 9\\n' >&2\n"
                 "sleep 0.1\n"
                 "exit 1\n");
  queueFile("a.mp4");

  run.ConvertFiles();

  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            "1 of 1 file could not be converted:\n" + in + "/a.mp4: stopped by signal 9");
}

// What is not a regular file once links are followed never reaches a tool: it fails at once,
// leaves the queue, and is named at the end, in queue order.
TEST_F(StandInEncoder, WhatIsNoRegularFileNeverReachesATool) {
  ASSERT_EQ(mkfifo((in + "/fifo.flac").c_str(), 0600), 0);
  std::filesystem::create_directory(in + "/folder.mp3");
  std::filesystem::create_symlink("/dev/zero", in + "/zero.mp3");
  std::filesystem::create_symlink(in + "/gone.wav", in + "/dangling.wav");
  const std::vector<std::string> names{"fifo.flac", "folder.mp3", "zero.mp3", "dangling.wav",
                                       "missing.mp4"};
  std::string expected = "5 of 5 files could not be converted:";
  for (const auto& name : names) {
    window.queue(in + "/" + name);
    expected += "\n" + in + "/" + name + ": not a regular file";
  }

  run.ConvertFiles();

  EXPECT_TRUE(shared::ToolExeName.empty()) << "no tool was started";
  EXPECT_TRUE(window.lstFile.empty());
  EXPECT_TRUE(window.LVRows.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, expected);
  EXPECT_EQ(logCount("caption:Preparing Files..."), 5);
  EXPECT_EQ(window.log.back(), "caption:Done.");
}

// What the user may not read, an output folder not chosen, and an output's name that no output
// can take are each found before any tool starts: the file fails with the true reason, leaves the
// queue, and nothing stands in place of what was there. Permission bits bind this thread for the
// run, as they would an ordinary user.
TEST_F(StandInEncoder, WhatCannotBeReadOrTakeTheOutputNeverReachesATool) {
  struct Row {
    std::string source;                                 // in the input folder
    std::function<void(const std::string& path)> make;  // makes the source and what is around it
    std::string folder;                                 // the output folder for it
    std::string reason;
  };
  const auto file = [](const std::string& p) { writeWholeFile(p, "sound"); };
  const auto locked = [](const std::string& p) {
    writeWholeFile(p, "sound");
    ASSERT_EQ(chmod(p.c_str(), 0), 0);
  };
  const std::string closed = in + "/closed";  // a folder that may not be searched
  const std::string tooLong(252, 'n');        // "<252 bytes>.mp3" is one byte past 255
  const std::vector<Row> rows = {
      {"locked.wav", locked, out, "cannot be opened: Permission denied"},
      {"locked.flac", locked, out, "cannot be opened: Permission denied"},
      {"closed/inside.mp3",
       [&](const std::string& p) {
         std::filesystem::create_directory(closed);
         file(p);
         ASSERT_EQ(chmod(closed.c_str(), 0600), 0);
       },
       out, "cannot be opened: Permission denied"},
      {"folder.mp4",
       [&](const std::string& p) {
         file(p);
         std::filesystem::create_directory(out + "/folder.mp3");
       },
       out, "the output's name cannot be used: Is a directory"},
      {"linked.flac",
       [&](const std::string& p) {
         file(p);
         std::filesystem::create_directory_symlink(in, out + "/linked.mp3");
       },
       out, "the output's name cannot be used: Is a directory"},
      {"fifo.wav",
       [&](const std::string& p) {
         file(p);
         ASSERT_EQ(mkfifo((out + "/fifo.mp3").c_str(), 0600), 0);
       },
       out, "the output's name cannot be used: not a regular file"},
      {tooLong, file, out, "the output's name cannot be used: File name too long"},
      {"nowhere.flac", file, "", "no output folder is chosen"},
      {"nowhere.mp4", file, "", "no output folder is chosen"},
  };
  std::map<std::string, std::string> folderOf;
  std::string expected = std::to_string(rows.size()) + " of " + std::to_string(rows.size()) +
                         " files could not be converted:";
  for (const Row& row : rows) {
    const std::string path = in + "/" + row.source;
    row.make(path);
    if (HasFatalFailure()) return;
    window.queue(path);
    folderOf[path] = row.folder;
    expected += "\n" + path + ": " + row.reason;
  }
  window.txtPathFor = [&](const std::string& entry) {
    return folderOf.count(entry) ? folderOf.at(entry) : out;
  };
  const auto outBefore = treeOf(out);

  {
    FileModesObeyed modes;
    ASSERT_TRUE(modes.ok());
    run.ConvertFiles();
  }

  EXPECT_TRUE(shared::ToolExeName.empty()) << "no tool was started";
  EXPECT_TRUE(window.lstFile.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, expected);
  EXPECT_EQ(treeOf(out), outBefore);
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::symlink_status(out + "/folder.mp3")));
  EXPECT_TRUE(std::filesystem::is_fifo(out + "/fifo.mp3"));
  EXPECT_TRUE(treeOf(cwd).empty());
  EXPECT_FALSE(std::filesystem::exists("/nowhere.mp3")) << "\"\" is never the root folder";
}

// No output folder chosen for the whole run: every file is named with that reason, no tool
// starts, no folder is made, and the end of the run opens nothing.
TEST_F(StandInEncoder, NoOutputFolderChosenWritesAndOpensNothing) {
  window.txtPath = "";
  queueFile("a.mp4");
  makeFlac(in + "/b.flac", 1);
  window.queue(in + "/b.flac");

  run.ConvertFiles();

  EXPECT_TRUE(shared::ToolExeName.empty()) << "no tool was started";
  EXPECT_TRUE(window.lstFile.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text, "2 of 2 files could not be converted:\n" + in +
                                     "/a.mp4: no output folder is chosen\n" + in +
                                     "/b.flac: no output folder is chosen");
  EXPECT_TRUE(shell.opened.empty());
  EXPECT_EQ(window.log.back(), "caption:Done.");
  EXPECT_TRUE(treeOf(cwd).empty());
  EXPECT_TRUE(treeOf(out).empty());
}

// conv's last line "conv: error: <reason>" fails the file even when a file of the output's name
// has changed (another user's file taking the name in a shared folder while conv encoded), and
// that file is not taken for one the run wrote: the next output of the same name replaces it,
// unnumbered.
TEST_F(StandInEncoder, AnEncoderThatSaysItFailedFailsWhateverStandsAtTheName) {
  writeWholeFile(program.file("data/conv"),
                 "#!/bin/sh\n"
                 "for last; do :; done\n"
                 "printf 'from %s' \"$2\" > \"$last\"\n"
                 "case \"$2\" in *.mp4)\n"
                 "  printf \"conv: error: the output's name cannot be used: Operation not "
                 "permitted\\n\"\n"
                 "  exit 1;;\n"
                 "esac\n");
  queueFile("a.mp4");
  queueFile("a.wav");

  run.ConvertFiles();

  EXPECT_TRUE(window.lstFile.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].text,
            "1 of 2 files could not be converted:\n" + in +
                "/a.mp4: the output's name cannot be used: Operation not permitted");
  EXPECT_EQ(treeOf(out), std::vector<std::string>{"a.mp3"});
  EXPECT_EQ(readWholeFile(out + "/a.mp3"), "from " + in + "/a.wav");
}

}  // namespace
}  // namespace batchrun
