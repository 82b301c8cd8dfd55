// Every queued file either gives a complete output or is named in the one message at the end of
// the run: a queue of good, damaged and odd inputs through the real tools (FLAC through soxi and
// sox first), in one run that must end by itself.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include "BatchRunFixture.h"

namespace batchrun {
namespace {

// What a row must give.
enum class Outcome {
  Output,   // a complete output
  Failure,  // no output, and a line in the end-of-run message
};

struct Row {
  std::string source;  // the queued file's name in the input folder
  std::function<void(const std::string& path)> make;
  std::string output;  // the output's name in the output folder
  double seconds;      // the source's length
  Outcome outcome;
};

// Ends the test program when the run has not ended by the deadline, so a hang fails at once
// instead of waiting for the test runner's timeout.
class Deadline {
 public:
  explicit Deadline(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock lock(mutex_);
          if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
            std::fprintf(stderr, "the run did not end within %lld s\n",
                         static_cast<long long>(limit.count()));
            std::_Exit(1);
          }
        }) {}
  ~Deadline() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_one();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;
};

// Records each box with the last thing the run wrote to the window before it.
class BoxesAfterTheRun : public RecordingMessageBoxes {
 public:
  explicit BoxesAfterTheRun(const std::vector<std::string>& log) : log_(log) {}
  int show(const std::string& text, const std::string& title, int style) override {
    lastLogEntry.push_back(log_.empty() ? "" : log_.back());
    return RecordingMessageBoxes::show(text, title, style);
  }
  std::vector<std::string> lastLogEntry;

 private:
  const std::vector<std::string>& log_;
};

// Some bytes that are no audio, the same every time.
std::string noise(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1103515245 + 12345;
    c = static_cast<char>(state >> 16);
  }
  return bytes;
}

void flac(const std::string& path, double seconds) { makeFlac(path, seconds); }
void mp3(const std::string& path, double seconds) {
  ASSERT_TRUE(fixtures::makeMp3(path, seconds)) << path;
}

class BatchRunOutcome : public BatchRunFixture {};

TEST_F(BatchRunOutcome, EveryFileGivesACompleteOutputOrIsNamedAtTheEnd) {
  const std::string longName = std::string(235, 'n') + ".flac";  // 240 bytes
  const std::vector<Row> rows = {
      {"good.flac", [](const std::string& p) { flac(p, 3); }, "good.mp3", 3, Outcome::Output},
      {"truncated.flac",
       [](const std::string& p) {
         flac(p, 3);
         std::filesystem::resize_file(p, std::filesystem::file_size(p) * 4 / 10);
       },
       "truncated.mp3", 3, Outcome::Failure},
      {"garbage.flac", [](const std::string& p) { writeWholeFile(p, "fLaC" + noise(8000)); },
       "garbage.mp3", 0, Outcome::Failure},
      {"fifo.flac", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "fifo.mp3",
       0, Outcome::Failure},
      {"zero.mp3", [](const std::string& p) { writeWholeFile(p, ""); }, "zero.mp3", 0,
       Outcome::Failure},
      {"junk.mp3",
       [](const std::string& p) {
         mp3(p, 3);
         writeWholeFile(p, readWholeFile(p) + noise(3000));
       },
       "junk.mp3", 3, Outcome::Output},
      {"middle.mp3",
       [](const std::string& p) {
         // Long enough that the frames 2 KB of damage costs stay well within 2 % of it.
         mp3(p, 30);
         std::string bytes = readWholeFile(p);
         bytes.replace(bytes.size() / 2, 2000, noise(2000));
         writeWholeFile(p, bytes);
       },
       "middle.mp3", 30, Outcome::Output},
      {longName, [](const std::string& p) { flac(p, 2); }, std::string(235, 'n') + ".mp3", 2,
       Outcome::Output},
      // Two files with one output name: the first keeps it, the second is numbered.
      {"twin.flac", [](const std::string& p) { flac(p, 2); }, "twin.mp3", 2, Outcome::Output},
      {"twin.mp3", [](const std::string& p) { mp3(p, 4); }, "twin (2).mp3", 4, Outcome::Output},
  };
  // An output of an earlier run is replaced, not numbered.
  writeWholeFile(out + "/good.mp3", "an output of an earlier run");

  for (const Row& row : rows) {
    row.make(in + "/" + row.source);
    if (HasFatalFailure()) return;
    window.queue(in + "/" + row.source);
  }
  BoxesAfterTheRun boxes{window.log};

  {
    Deadline deadline{std::chrono::seconds(300)};
    run.ConvertFiles();
  }

  EXPECT_TRUE(window.lstFile.empty());
  EXPECT_TRUE(window.LVRows.empty());
  ASSERT_EQ(boxes.boxes.size(), 1u) << "one message, after the end of the run";
  EXPECT_EQ(boxes.lastLogEntry[0], "caption:Done.");
  EXPECT_EQ(boxes.boxes[0].title, "Quorlin");
  EXPECT_EQ(boxes.boxes[0].style, platform::kMbIconExclamation);

  // Each row, and the message built from the rows that failed, in queue order.
  const std::string& message = boxes.boxes[0].text;
  std::string namedLines;
  int failed = 0;
  for (const Row& row : rows) {
    const std::string source = in + "/" + row.source;
    const std::string output = out + "/" + row.output;
    // Its line: the path, then the reason.
    const auto line = message.find("\n" + source + ": ");
    const bool named = line != std::string::npos;
    const bool hasOutput = std::filesystem::exists(output);
    SCOPED_TRACE(row.source.substr(0, 40));
    if (named) {
      ++failed;
      namedLines += message.substr(line, message.find('\n', line + 1) - line);
      EXPECT_FALSE(hasOutput) << "a failed file leaves no output";
      EXPECT_NE(row.outcome, Outcome::Output);
    } else {
      ASSERT_TRUE(hasOutput) << "a file not named gives an output";
      EXPECT_NEAR(fixtures::decodedSeconds(output), row.seconds, row.seconds * 0.02);
      EXPECT_NE(row.outcome, Outcome::Failure);
    }
  }
  EXPECT_EQ(message, std::to_string(failed) + " of " + std::to_string(rows.size()) +
                         " files could not be converted:" + namedLines);

  // Nothing but the outputs in the output folder.
  std::vector<std::string> expected;
  for (const Row& row : rows) {
    if (std::filesystem::exists(out + "/" + row.output)) expected.push_back(row.output);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(treeOf(out), expected);
}

}  // namespace
}  // namespace batchrun
