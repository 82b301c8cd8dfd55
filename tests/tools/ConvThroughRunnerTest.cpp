// conv started by Quorlin's own console runner: the runner watches conv's name, so conv must
// still be there until its output is complete, and the pieces it reads carry the length first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "AudioFiles.h"
#include "engine/DOSOutputs.h"
#include "platform/PlainMessageLoop.h"
#include "shared/SharedSettings.h"
#include "support/RecordingMessageBoxes.h"
#include "support/StrangerProcess.h"
#include "support/TempFolder.h"

namespace {

TEST(ConvThroughRunner, OutputIsCompleteWhenTheRunnerSeesConvGo) {
  platform::PlainMessageLoop loop;
  platform::setMessageLoop(&loop);
  RecordingMessageBoxes boxes;
  TempFolder folder;
  // Tests run side by side: this one watches a name of its own.
  const std::string name = "conv" + std::to_string(getpid());
  const std::string tool = folder.file(name);
  copyProgram(toolPath("conv"), tool);
  shared::ToolExeName = name;

  const std::string wav = folder.file("tmp.wav");
  makeWav(wav, 60);
  const std::string out = folder.file("song.mp3");
  DOSOutputs runner;
  std::vector<std::string> pieces;
  AudioProbe atCommandOver;
  runner.ReceiveOutputs = [&](const std::string& piece) { pieces.push_back(piece); };
  runner.CommandOver = [&] { atCommandOver = probeAudio(out); };
  runner.setCommandLine(tool + " -i " + wav +
                        " -y -vn -ab 128k -ar 44100 -ac 2 -title \"Song\" -author \"Band\" "
                        "-album \"\" -comment \"\" \"" +
                        out + "\"");
  const std::string text = runner.ExecuteCommand("");
  platform::setMessageLoop(nullptr);
  shared::ToolExeName.clear();

  EXPECT_TRUE(boxes.boxes.empty());
  ASSERT_TRUE(atCommandOver.valid) << atCommandOver.complaint << "\n" << text;
  EXPECT_NEAR(atCommandOver.decodedSeconds, 60.0, 0.1);
  EXPECT_EQ(atCommandOver.tag("title"), "Song");
  const std::size_t duration = text.find("Duration: 00:01:00.00, ");
  ASSERT_NE(duration, std::string::npos) << text;
  EXPECT_LT(duration, text.find("time="));
  EXPECT_GT(pieces.size(), 1u);
}

// A process called conv that no runner started (another user's, or this program's own for other
// ends) runs through a whole real conversion, which still ends as soon as its own conv is done.
class StrangerConv : public testing::TestWithParam<bool> {};

TEST_P(StrangerConv, DoesNotHoldARealConversion) {
  const bool otherUser = GetParam();
  StrangerProcess stranger("conv", 120000, otherUser);
  if (!stranger.started()) GTEST_SKIP() << "no other user can be made to run a program here";
  platform::PlainMessageLoop loop;
  platform::setMessageLoop(&loop);
  RecordingMessageBoxes boxes;
  TempFolder folder;
  shared::ToolExeName = "conv";
  const std::string wav = folder.file("tmp.wav");
  makeWav(wav, 1);
  const std::string out = folder.file("song.mp3");
  DOSOutputs runner;
  AudioProbe atCommandOver;
  runner.CommandOver = [&] { atCommandOver = probeAudio(out); };
  std::string line;
  for (const std::string& a : mp3Line(wav, out)) line += "\"" + a + "\" ";
  const auto start = std::chrono::steady_clock::now();
  const std::string text = runner.ExecuteCommand(line);
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  platform::setMessageLoop(nullptr);
  shared::ToolExeName.clear();

  EXPECT_TRUE(stranger.running()) << "the stranger ran through the whole conversion";
  EXPECT_LT(seconds, 60.0) << "a run that waits for the stranger takes its 120 s";
  EXPECT_TRUE(boxes.boxes.empty());
  ASSERT_TRUE(atCommandOver.valid) << atCommandOver.complaint << "\n" << text;
  EXPECT_NEAR(atCommandOver.decodedSeconds, 1.0, 0.1);
}

INSTANTIATE_TEST_SUITE_P(ConvThroughRunner, StrangerConv, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OtherUser" : "SameUser"; });

}  // namespace
