#include "engine/FailureMessage.h"

namespace engine {

std::string failureMessage(const std::vector<std::string>& failed, size_t files) {
  if (failed.empty()) return "";
  std::string text = std::to_string(failed.size()) + " of " + std::to_string(files) +
                     (files == 1 ? " file" : " files") + " could not be converted:";
  for (size_t i = 0; i < failed.size() && i < kNamedFailures; ++i) text += "\n" + failed[i];
  if (failed.size() > kNamedFailures)
    text += "\nand " + std::to_string(failed.size() - kNamedFailures) + " more";
  return text;
}

}  // namespace engine
