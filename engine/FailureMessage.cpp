/*
 * Turns what the encoder printed, and a run's failed files, into the plain words shown at the end
 * of a run. encoderError looks only at the last line that has text on it. encoderFailureReason
 * falls back to kEncoderWroteNothing. failureMessage puts the stop reason first and takes its list
 * of names from failureList.
 */
#include "engine/FailureMessage.h"

#include <string_view>

#include "shared/FailureWords.h"

namespace engine {

using shared::kEncoderErrorPrefix;

std::optional<std::string> encoderError(const std::string& encoderOutput) {
  // The last line with anything on it; progress lines end in a carriage return.
  const auto end = encoderOutput.find_last_not_of("\r\n");
  if (end == std::string::npos) return std::nullopt;
  // For "a\nconv: error: disk full\r\n", end stops at the last "l" and breakBefore at the "\n"
  // after "a", so line is "conv: error: disk full".
  const auto breakBefore = encoderOutput.find_last_of("\r\n", end);
  const size_t start = breakBefore == std::string::npos ? 0 : breakBefore + 1;
  const std::string_view line(encoderOutput.data() + start, end + 1 - start);
  if (line.substr(0, kEncoderErrorPrefix.size()) != kEncoderErrorPrefix) return std::nullopt;
  const std::string_view reason = line.substr(kEncoderErrorPrefix.size());
  // An empty or all-blank reason still counts as a failure, but reports kEncoderWroteNothing
  // instead of an empty text.
  if (reason.find_first_not_of(' ') == std::string_view::npos) return kEncoderWroteNothing;
  return std::string(reason);
}

std::string encoderFailureReason(const std::string& encoderOutput) {
  return encoderError(encoderOutput).value_or(kEncoderWroteNothing);
}

std::string failureList(const std::vector<FailedFile>& failed) {
  std::string text;
  // With 12 failures the first 10 are named, and the count line then reads "and 2 more".
  for (size_t i = 0; i < failed.size() && i < kNamedFailures; ++i) {
    if (i > 0) text += "\n";
    text += failed[i].path + ": " + failed[i].reason;
  }
  if (failed.size() > kNamedFailures)
    text += "\nand " + std::to_string(failed.size() - kNamedFailures) + " more";
  return text;
}

std::string failureMessage(const std::vector<FailedFile>& failed, size_t files,
                           const std::string& stoppedBy) {
  std::string text;
  if (!stoppedBy.empty()) text = "The run stopped early: " + stoppedBy;
  if (failed.empty()) return text;
  // The line break is added only when a stop reason comes before the count.
  if (!text.empty()) text += "\n";
  text += std::to_string(failed.size()) + " of " + std::to_string(files) +
          (files == 1 ? " file" : " files") + " could not be converted:";
  return text + "\n" + failureList(failed);
}

}  // namespace engine
