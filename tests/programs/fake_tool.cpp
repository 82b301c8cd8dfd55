// A stand-in console tool. Arguments, done in order:
//   print <n>     writes n bytes ('a'..'z' repeating) to stdout
//   text <s>      writes s to stdout
//   err <s>       writes s to stderr
//   sleep <ms>    sleeps
//   args          writes each argument after it, one per line, between [ and ], then stays
//                 100 ms so that a runner's next poll still finds it
//   exit <code>   exits at once
//   run <prog> ...  starts prog with every argument after it as its own, waits for it to end,
//                 then exits
//   detach <prog> ...  starts prog likewise and exits at once, leaving it holding our output
//   fds           writes the number of every descriptor it has open, one per line
#include <dirent.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

int runChild(char** argv, bool wait) {
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return 127;
  if (!wait) return 0;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

void printDescriptors() {
  DIR* fds = opendir("/proc/self/fd");
  if (!fds) return;
  while (dirent* entry = readdir(fds)) {
    if (entry->d_name[0] == '.' || std::atoi(entry->d_name) == dirfd(fds)) continue;
    std::printf("%s\n", entry->d_name);
  }
  closedir(fds);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string verb = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : "";
    if (verb == "print") {
      long n = std::atol(value);
      for (long k = 0; k < n; ++k) std::fputc('a' + k % 26, stdout);
      std::fflush(stdout);
      ++i;
    } else if (verb == "text") {
      std::fputs(value, stdout);
      std::fflush(stdout);
      ++i;
    } else if (verb == "err") {
      std::fputs(value, stderr);
      ++i;
    } else if (verb == "sleep") {
      usleep(static_cast<useconds_t>(std::atol(value)) * 1000);
      ++i;
    } else if (verb == "args") {
      for (int k = i + 1; k < argc; ++k) std::printf("[%s]\n", argv[k]);
      std::fflush(stdout);
      usleep(100000);
      return 0;
    } else if (verb == "run" || verb == "detach") {
      return i + 1 < argc ? runChild(argv + i + 1, verb == "run") : 127;
    } else if (verb == "fds") {
      printDescriptors();
    } else if (verb == "exit") {
      return std::atoi(value);
    }
  }
  return 0;
}
