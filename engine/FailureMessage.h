// The one message at the end of a run that says which queued files gave no complete output, each
// with the reason in plain words, and what stopped a run before its queue was empty.
#pragma once

#include <string>
#include <vector>

namespace engine {

// How many names the message lists before it only counts the rest.
inline constexpr size_t kNamedFailures = 10;

// A queued file that gave no complete output, and why.
struct FailedFile {
  std::string path;
  std::string reason;
};

// The reasons a run finds itself, in the words the encoder uses for the same cases.
inline const std::string kNotARegularFile = "not a regular file";
inline const std::string kCannotBeReadAsSound = "cannot be read as sound";
inline const std::string kDiskIsFull = "the disk is full";
inline const std::string kNoTemporaryFolder = "there is no private folder for the decoded sound";
inline const std::string kEncoderWroteNothing = "the encoder wrote no output";

// "the sound ends early (M:SS of M:SS)": what was decoded of what the source declares, as the
// encoder says it: the decoded time rounded down, the declared one to the nearest second, up where
// the two would otherwise read the same.
std::string soundEndsEarly(double decodedSeconds, double declaredSeconds);

// "the output folder cannot be written: <why>".
std::string outputFolderCannotBeWritten(const std::string& why);

// The encoder's reason from everything it printed: the text of its last line when that line is
// "conv: error: <reason>" (its other "conv: " lines are notes); kEncoderWroteNothing otherwise.
std::string encoderFailureReason(const std::string& encoderOutput);

// "The run stopped early: <stoppedBy>" when stoppedBy is not empty; then, when any file failed,
// "<n> of <files> file(s) could not be converted:" and "<path>: <reason>" one to a line, the first
// kNamedFailures of them, then "and <k> more" for the rest. "" when there is nothing to tell.
std::string failureMessage(const std::vector<FailedFile>& failed, size_t files,
                           const std::string& stoppedBy = "");

}  // namespace engine
