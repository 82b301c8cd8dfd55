/*
 * Finds the executable's folder from the /proc/self/exe link, unless a test has set an override
 * folder.
 */
#include "platform/ProgramFolder.h"

#include <unistd.h>

#include <climits>

namespace platform {
namespace {
std::string& overrideFolder() {
  static std::string folder;
  return folder;
}
}  // namespace

std::string programFolder() {
  if (!overrideFolder().empty()) return overrideFolder();
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  std::string exe(buffer, static_cast<size_t>(n));
  auto slash = exe.rfind('/');
  if (slash == std::string::npos) return "";
  // An executable at the root, such as /prog, gives "/" rather than an empty folder.
  return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

void setProgramFolder(const std::string& folder) { overrideFolder() = folder; }

}  // namespace platform
