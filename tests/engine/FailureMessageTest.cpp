/*
 * Checks two texts the engine builds after a run. failureMessage sums up the failed files from a
 * list of path and reason pairs, the number of files in the run and an optional reason the run
 * stopped. encoderFailureReason and encoderError pick the encoder's reason out of everything it
 * printed. Both tests walk a table of cases and stream the case's fields into each failure, so a
 * mismatch names its row.
 */
#include "engine/FailureMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds count failures numbered from 1, so entry i is "/m/i.flac" with "reason i"; a count of
// zero gives an empty list.
std::vector<engine::FailedFile> failures(int count) {
  std::vector<engine::FailedFile> out;
  for (int i = 1; i <= count; ++i)
    out.push_back({"/m/" + std::to_string(i) + ".flac", "reason " + std::to_string(i)});
  return out;
}

// The expected listing for failures from..to, each after its own line feed: lines(1, 2) is
// "\n/m/1.flac: reason 1\n/m/2.flac: reason 2", and from greater than to gives an empty string.
std::string lines(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i)
    out += "\n/m/" + std::to_string(i) + ".flac: reason " + std::to_string(i);
  return out;
}

TEST(FailureMessage, CountsAndNamesTheFirstTenWithTheirReasonsThenTheRest) {
  struct Case {
    int failed;
    size_t files;
    std::string stoppedBy;
    std::string expected;
  };
  // No failures and no stop reason give an empty message. A run of one file reads "file" and
  // larger runs read "files". Past ten failures only the first ten are listed and the rest are
  // counted, so 25 failures end in "and 15 more". A stop reason comes first, on a line of its own.
  const std::vector<Case> cases = {
      {0, 3, "", ""},
      {1, 1, "", "1 of 1 file could not be converted:" + lines(1, 1)},
      {1, 4, "", "1 of 4 files could not be converted:" + lines(1, 1)},
      {10, 10, "", "10 of 10 files could not be converted:" + lines(1, 10)},
      {11, 20, "", "11 of 20 files could not be converted:" + lines(1, 10) + "\nand 1 more"},
      {25, 25, "", "25 of 25 files could not be converted:" + lines(1, 10) + "\nand 15 more"},
      {0, 2, "the wait failed", "The run stopped early: the wait failed"},
      {2, 3, "the wait failed",
       "The run stopped early: the wait failed\n2 of 3 files could not be converted:" +
           lines(1, 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::failureMessage(failures(c.failed), c.files, c.stoppedBy), c.expected)
        << c.failed << " " << c.stoppedBy;
  }
}

// Only a last line "conv: error: <reason>" says the encoder failed and gives its reason: its other
// "conv: " lines are notes, and FFmpeg's progress lines end in a carriage return.
TEST(FailureMessage, TheEncodersReasonIsItsLastErrorLine) {
  struct Case {
    const char* name;
    std::string output;
    bool saidItFailed;
    std::string expected;
  };
  // The reason expected whenever no usable error line ends the output, and also when encoderError
  // reports a failure whose reason is empty.
  const std::string none = engine::kEncoderWroteNothing;
  const std::vector<Case> cases = {
      {"error line last",
       "Duration: 00:00:03.00, \nsize= 1kB time=1.00 \rconv: error: the disk is full\n", true,
       "the disk is full"},
      {"without a final line feed", "conv: error: cannot be read as sound", true,
       "cannot be read as sound"},
      {"with CR LF", "x\r\nconv: error: stopped by signal 15\r\n", true, "stopped by signal 15"},
      {"a reason with a colon",
       "conv: note\nconv: error: the output folder cannot be written: Read-only file system\n",
       true, "the output folder cannot be written: Read-only file system"},
      {"a note last", "conv: error: earlier\nconv: MP3 cannot take 12050 Hz; using 12000 Hz\n",
       false, none},
      {"an error line not last", "conv: error: the disk is full\nsize= 1kB time=1.00 \r", false,
       none},
      {"a note that looks like it", "conv: errors: 0\n", false, none},
      {"in the middle of a line", "x conv: error: the disk is full\n", false, none},
      {"an empty reason", "conv: error: \n", true, none},
      {"nothing printed", "", false, none},
      {"only line ends", "\r\n\n", false, none},
  };
  // In every row encoderFailureReason gives some reason, falling back to none. encoderError is set
  // only in the rows whose last line is "conv: error: ", and then it holds the same text.
  for (const auto& c : cases) {
    EXPECT_EQ(engine::encoderFailureReason(c.output), c.expected) << c.name;
    const auto error = engine::encoderError(c.output);
    EXPECT_EQ(error.has_value(), c.saidItFailed) << c.name;
    if (error) EXPECT_EQ(*error, c.expected) << c.name;
  }
}

}  // namespace
