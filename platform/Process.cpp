#include "platform/Process.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "platform/CommandLine.h"
#include "platform/UniqueFd.h"

extern char** environ;

namespace platform {
namespace {

// The tools startProcess started that have not been reaped yet. A run waits only for these and
// their descendants: other users and other programs run sox and conv on the same machine, and
// their processes must never hold a run (nor cost a walk over every process of the machine).
std::mutex childrenMutex;
std::set<pid_t> startedChildren;
// The descendant that matched last, looked at first next time.
pid_t lastDescendant = 0;

void reapEndedChildren() {
  for (auto it = startedChildren.begin(); it != startedChildren.end();) {
    int status = 0;
    pid_t r = waitpid(*it, &status, WNOHANG);
    if (r == *it || (r < 0 && errno == ECHILD)) {
      it = startedChildren.erase(it);
    } else {
      ++it;
    }
  }
}

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

struct ProcessStat {
  std::string comm;
  char state = 0;
  pid_t parent = 0;
  bool live() const { return state != 'Z' && state != 'X'; }
};

// /proc/<pid>/stat: "pid (comm) S ppid ..."; comm may hold blanks and parentheses.
std::optional<ProcessStat> readStat(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  char buffer[512];
  ssize_t n;
  {
    const UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return std::nullopt;  // ended while we looked
    do {
      n = read(fd.get(), buffer, sizeof buffer - 1);
    } while (n < 0 && errno == EINTR);
  }
  if (n <= 0) return std::nullopt;
  std::string_view line(buffer, static_cast<size_t>(n));
  auto open = line.find('(');
  auto close = line.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open ||
      close + 4 >= line.size()) {
    return std::nullopt;
  }
  ProcessStat stat;
  stat.comm = std::string(line.substr(open + 1, close - open - 1));
  stat.state = line[close + 2];
  buffer[n] = '\0';
  stat.parent = static_cast<pid_t>(std::strtol(buffer + close + 4, nullptr, 10));
  return stat;
}

// The kernel keeps only the first 15 bytes of an executable's name.
constexpr size_t kCommLength = 15;

bool isLiveAndNamed(const std::optional<ProcessStat>& stat, const std::string& wanted) {
  return stat && stat->live() && lower(stat->comm) == wanted;
}

// Whether the parent chain of a process reaches one of the started tools.
bool descendsFromStarted(const ProcessStat& stat) {
  pid_t parent = stat.parent;
  // The bound only guards against a chain that pid reuse bends into a loop while we walk it.
  for (int depth = 0; depth < 4096 && parent > 1; ++depth) {
    if (startedChildren.count(parent) != 0) return true;
    auto up = readStat(parent);
    if (!up) return false;
    parent = up->parent;
  }
  return false;
}

bool isNamedDescendant(pid_t pid, const std::string& wanted) {
  auto stat = readStat(pid);
  return isLiveAndNamed(stat, wanted) && descendsFromStarted(*stat);
}

// Walks the process list for a descendant of the started tools under this name. Needed only when
// a started tool lives but none of them carries the name.
pid_t findNamedDescendant(const std::string& wanted) {
  const UniqueDir proc(opendir("/proc"));
  if (!proc) return 0;
  while (dirent* entry = readdir(proc.get())) {
    if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0]))) continue;
    const auto pid = static_cast<pid_t>(std::strtol(entry->d_name, nullptr, 10));
    if (startedChildren.count(pid) != 0) continue;
    if (isNamedDescendant(pid, wanted)) return pid;
  }
  return 0;
}

// The descriptors the child must not keep: every one above standard error. Our own are
// close-on-exec, but a descriptor this program inherited (from the shell that started it, say)
// would otherwise reach every tool.
int addCloseAboveStandardError(posix_spawn_file_actions_t* actions) {
#ifdef QUORLIN_HAVE_SPAWN_CLOSEFROM
  return posix_spawn_file_actions_addclosefrom_np(actions, 3);
#else
  std::vector<int> open;
  {
    const UniqueDir fds(opendir("/proc/self/fd"));
    if (!fds) return errno;
    while (dirent* entry = readdir(fds.get())) {
      if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0]))) continue;
      const int fd = std::atoi(entry->d_name);
      if (fd > 2 && fd != dirfd(fds.get())) open.push_back(fd);
    }
  }
  for (int fd : open) {
    if (int rc = posix_spawn_file_actions_addclose(actions, fd)) return rc;
  }
  return 0;
#endif
}

// Standard input from /dev/null, output and errors on outputFd, nothing else open.
int prepareDescriptors(posix_spawn_file_actions_t* actions, int outputFd) {
  if (int rc = posix_spawn_file_actions_addopen(actions, 0, "/dev/null", O_RDONLY, 0)) return rc;
  if (int rc = posix_spawn_file_actions_adddup2(actions, outputFd, 1)) return rc;
  if (int rc = posix_spawn_file_actions_adddup2(actions, outputFd, 2)) return rc;
  return addCloseAboveStandardError(actions);
}

}  // namespace

pid_t startProcess(const std::string& commandLine, int outputFd, int* error) {
  std::vector<std::string> args = splitCommandLine(commandLine);
  if (args.empty() || args[0].empty()) {
    if (error) *error = ENOENT;
    return -1;
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  int rc = posix_spawn_file_actions_init(&actions);
  if (rc != 0) {
    if (error) *error = rc;
    return -1;
  }
  rc = prepareDescriptors(&actions, outputFd);
  pid_t pid = -1;
  if (rc == 0) {
    rc = args[0].find('/') == std::string::npos
             ? posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ)
             : posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  }
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    if (error) *error = rc;
    return -1;
  }
  std::lock_guard lock(childrenMutex);
  startedChildren.insert(pid);
  return pid;
}

void releaseProcess(pid_t pid) {
  (void)pid;
  std::lock_guard lock(childrenMutex);
  reapEndedChildren();
}

bool isProcessRunning(std::string_view exeName) {
  std::lock_guard lock(childrenMutex);
  reapEndedChildren();
  // A tool that has ended leaves no descendant of ours: the system hands its children on.
  if (startedChildren.empty()) return false;
  const std::string wanted = lower(exeName).substr(0, kCommLength);
  for (pid_t child : startedChildren) {
    if (isLiveAndNamed(readStat(child), wanted)) return true;
  }
  if (lastDescendant != 0 && isNamedDescendant(lastDescendant, wanted)) return true;
  lastDescendant = findNamedDescendant(wanted);
  return lastDescendant != 0;
}

}  // namespace platform
