// The one message at the end of a run that says which queued files gave no complete output.
#pragma once

#include <string>
#include <vector>

namespace engine {

// How many names the message lists before it only counts the rest.
inline constexpr size_t kNamedFailures = 10;

// "<n> of <files> file(s) could not be converted:" and the failed entries one to a line, the
// first kNamedFailures of them, then "and <k> more" for the rest. "" when none failed.
std::string failureMessage(const std::vector<std::string>& failed, size_t files);

}  // namespace engine
