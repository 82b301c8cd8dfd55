// The one message at the end of a run that says which queued files gave no complete output, each
// with the reason in plain words, and what stopped a run before its queue was empty; its list of
// paths with their reasons serves every message that names paths which failed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// How many names the message lists before it only counts the rest.
inline constexpr size_t kNamedFailures = 10;

// A queued file that gave no complete output, and why; also any other path the user is told
// could not be used.
struct FailedFile {
  std::string path;
  std::string reason;
};

// Reasons only the run finds; the others are worded in shared/FailureWords.h.
inline const std::string kNoTemporaryFolder = "there is no private folder for the decoded sound";
inline const std::string kEncoderWroteNothing = "the encoder wrote no output";

// Whether the encoder said it failed, from everything it printed: the text of its last line when
// that line is "conv: error: <reason>" (kEncoderWroteNothing when the reason is blank); nothing
// when its last line is another (its other "conv: " lines are notes).
std::optional<std::string> encoderError(const std::string& encoderOutput);

// The encoder's reason: encoderError, or kEncoderWroteNothing when it said none.
std::string encoderFailureReason(const std::string& encoderOutput);

// "<path>: <reason>" one to a line, the first kNamedFailures of them, then "and <k> more" for the
// rest; no line break before the first or after the last. "" when failed is empty.
std::string failureList(const std::vector<FailedFile>& failed);

// "The run stopped early: <stoppedBy>" when stoppedBy is not empty; then, when any file failed,
// "<n> of <files> file(s) could not be converted:" and "<path>: <reason>" one to a line, the first
// kNamedFailures of them, then "and <k> more" for the rest. "" when there is nothing to tell.
std::string failureMessage(const std::vector<FailedFile>& failed, size_t files,
                           const std::string& stoppedBy = "");

}  // namespace engine
