#include "platform/Process.h"

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>
#include <mutex>
#include <set>
#include <vector>

#include "platform/CommandLine.h"

extern char** environ;

namespace platform {
namespace {

std::mutex childrenMutex;
std::set<pid_t>& unreapedChildren() {
  static std::set<pid_t> children;
  return children;
}

void reapEndedChildren() {
  std::lock_guard lock(childrenMutex);
  auto& children = unreapedChildren();
  for (auto it = children.begin(); it != children.end();) {
    int status = 0;
    pid_t r = waitpid(*it, &status, WNOHANG);
    if (r == *it || (r < 0 && errno == ECHILD)) {
      it = children.erase(it);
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

// /proc/<pid>/stat: "pid (comm) S ..."; comm may hold blanks and parentheses.
bool readProcess(const std::string& pidText, std::string* comm, char* state) {
  std::ifstream stat("/proc/" + pidText + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  auto open = line.find('(');
  auto close = line.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close + 2 >= line.size()) {
    return false;
  }
  *comm = line.substr(open + 1, close - open - 1);
  *state = line[close + 2];
  return true;
}

// The kernel keeps only the first 15 bytes of an executable's name.
constexpr size_t kCommLength = 15;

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
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
  posix_spawn_file_actions_adddup2(&actions, outputFd, 2);

  pid_t pid = -1;
  int rc = args[0].find('/') == std::string::npos
               ? posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ)
               : posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    if (error) *error = rc;
    return -1;
  }
  std::lock_guard lock(childrenMutex);
  unreapedChildren().insert(pid);
  return pid;
}

void releaseProcess(pid_t pid) {
  (void)pid;
  reapEndedChildren();
}

bool isProcessRunning(std::string_view exeName) {
  reapEndedChildren();
  std::string wanted = lower(exeName).substr(0, kCommLength);
  DIR* proc = opendir("/proc");
  if (!proc) return false;
  bool found = false;
  while (dirent* entry = readdir(proc)) {
    const char* name = entry->d_name;
    if (!std::isdigit(static_cast<unsigned char>(name[0]))) continue;
    std::string comm;
    char state = 0;
    if (!readProcess(name, &comm, &state)) continue;  // ended while we looked
    if (state == 'Z' || state == 'X') continue;
    if (lower(comm) == wanted) {
      found = true;
      break;
    }
  }
  closedir(proc);
  return found;
}

}  // namespace platform
