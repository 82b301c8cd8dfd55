#include "platform/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>

#include "platform/UniqueFd.h"

namespace platform {
namespace {

// Opens a fresh file beside path, named ".<name>.<pid>-<count>-<clock>", without touching any
// existing file. Returns the descriptor (none on failure) and sets *tempPath.
UniqueFd createTempBeside(const std::string& path, std::string* tempPath) {
  static std::atomic<unsigned> counter{0};
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    *tempPath = folder + "/." + name + "." + std::to_string(getpid()) + "-" +
                std::to_string(counter++) + "-" + std::to_string(tick);
    UniqueFd fd(open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd || errno != EEXIST) return fd;
  }
  return {};
}

// The file that path finally names, following symbolic links (relative ones from the link's own
// folder); path itself when it is no link or names nothing yet. Nothing for a loop of links.
std::optional<std::string> linkTarget(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = readlink(path.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<size_t>(n) >= target.size()) return std::nullopt;
    target.resize(static_cast<size_t>(n));
    if (target.front() != '/') {
      const auto slash = path.rfind('/');
      if (slash != std::string::npos) target = path.substr(0, slash + 1) + target;
    }
    path = target;
  }
  return std::nullopt;
}

// False when a file exists at path and cannot be opened for writing; it is not changed.
bool writableOrMissing(const std::string& path) {
  const UniqueFd fd(open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  return fd || errno == ENOENT;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> readFileBytes(const std::string& path, size_t maxBytes) {
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return std::nullopt;
  std::string content;
  char buffer[4096];
  while (content.size() < maxBytes) {
    ssize_t n = read(fd.get(), buffer, std::min(sizeof buffer, maxBytes - content.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    content.append(buffer, static_cast<size_t>(n));
  }
  return content;
}

bool writeFileAtomically(const std::string& linkOrPath, std::string_view bytes) {
  const std::optional<std::string> target = linkTarget(linkOrPath);
  if (!target || !writableOrMissing(*target)) return false;
  const std::string& path = *target;
  std::string tempPath;
  UniqueFd fd = createTempBeside(path, &tempPath);
  if (!fd) return false;

  struct stat old {};
  bool ok = true;
  if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ok = fchmod(fd.get(), old.st_mode & 07777) == 0;
  }
  ok = ok && writeAll(fd.get(), bytes) && fsync(fd.get()) == 0;
  ok = fd.close() && ok;
  ok = ok && rename(tempPath.c_str(), path.c_str()) == 0;
  if (!ok) unlink(tempPath.c_str());
  return ok;
}

}  // namespace platform
