// conv started by Quorlin's own console runner: the runner watches conv's name, so conv must
// still be there until its output is complete, and the pieces it reads carry the length first.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "AudioFiles.h"
#include "engine/DOSOutputs.h"
#include "platform/PlainMessageLoop.h"
#include "shared/SharedSettings.h"
#include "support/RecordingMessageBoxes.h"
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

}  // namespace
