#include "tools/conv/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>

extern char** environ;

namespace conv {

namespace {

int exitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

void closeFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

ChildProcess::~ChildProcess() {
  closeText();
  closeData();
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    wait();
  }
}

bool ChildProcess::start(const std::vector<std::string>& argv, bool separateOutput,
                         std::string* error) {
  int text[2] = {-1, -1};
  int data[2] = {-1, -1};
  if (pipe2(text, O_CLOEXEC) != 0 || (separateOutput && pipe2(data, O_CLOEXEC) != 0)) {
    *error = std::string("cannot make a pipe: ") + std::strerror(errno);
    closeFd(text[0]);
    closeFd(text[1]);
    return false;
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, separateOutput ? data[1] : text[1], 1);
  posix_spawn_file_actions_adddup2(&actions, text[1], 2);

  // The child starts with no blocked signals and the default actions, whatever conv set up.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) sigaddset(&defaults, sig);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int rc = posix_spawnp(&pid_, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  closeFd(text[1]);
  closeFd(data[1]);
  if (rc != 0) {
    pid_ = -1;
    closeFd(text[0]);
    closeFd(data[0]);
    *error = "cannot start " + argv[0] + ": " + std::strerror(rc);
    return false;
  }
  textFd_ = text[0];
  dataFd_ = data[0];
  return true;
}

void ChildProcess::closeText() { closeFd(textFd_); }
void ChildProcess::closeData() { closeFd(dataFd_); }

void ChildProcess::signal(int sig) {
  if (pid_ > 0 && !ended_) kill(pid_, sig);
}

bool ChildProcess::hasEnded() {
  if (pid_ <= 0 || ended_) return true;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    ended_ = true;
    status_ = exitCodeOf(status);
  }
  return ended_;
}

int ChildProcess::wait() {
  if (pid_ <= 0) return 127;
  if (!ended_) {
    int status = 0;
    pid_t got;
    while ((got = waitpid(pid_, &status, 0)) < 0 && errno == EINTR) {
    }
    ended_ = true;
    status_ = got == pid_ ? exitCodeOf(status) : 1;
  }
  return status_;
}

int ChildProcess::pump(const Sink& onText, const Sink& onData, int stopFd, int* stopSignal) {
  char buffer[65536];
  std::optional<std::chrono::steady_clock::time_point> killAt;
  // Reads one pipe; false once it has ended.
  auto drain = [&buffer](int fd, const Sink& sink) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      if (sink) sink(std::string_view(buffer, static_cast<std::size_t>(n)));
      return true;
    }
    return n < 0 && errno == EINTR;
  };
  while (textFd_ >= 0 || dataFd_ >= 0) {
    pollfd fds[3] = {{textFd_, POLLIN, 0}, {dataFd_, POLLIN, 0}, {stopFd, POLLIN, 0}};
    int ready = poll(fds, 3, 100);
    if (killAt && std::chrono::steady_clock::now() >= *killAt) signal(SIGKILL);
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    if (fds[2].revents & POLLIN) {
      unsigned char sig = 0;
      while (read(stopFd, &sig, 1) == 1) {
        *stopSignal = sig;
        signal(sig);
      }
      // A stopped child gets a few seconds to close its file, then it is killed.
      if (!killAt) killAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    }
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && !drain(textFd_, onText)) closeText();
    if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) && !drain(dataFd_, onData)) closeData();
  }
  return wait();
}

}  // namespace conv
