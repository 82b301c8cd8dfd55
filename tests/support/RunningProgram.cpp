/*
 * Starts a program with posix_spawnp. Its standard input comes from /dev/null, and its output goes
 * into a pipe: standard error too, unless stdoutOnly. The object keeps the pipe's read end in fd_.
 * read polls that end and reads from it; end of file closes it and sets fd_ to -1, which atEnd
 * reports. running and finish reap the child once, storing its code in code_ and setting reaped_.
 * The destructor closes the pipe and kills and reaps a child not yet reaped. runProgram pairs
 * construction with finish for a whole run.
 */
#include "support/RunningProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace {

// Turns a wait status into a shell-style code: the exit status, or 128 plus the signal number
// (SIGKILL gives 137), and -1 for any other status.
int codeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

RunningProgram::RunningProgram(const std::vector<std::string>& argv, bool stdoutOnly) {
  int fds[2];
  // O_CLOEXEC keeps both ends out of programs started meanwhile; the dup2 actions copy the write
  // end onto 1 and 2 without that flag, so the child's standard streams keep it.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  if (stdoutOnly) {
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  }
  // The program gets only standard input, output and error, whatever this test process holds.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // posix_spawnp searches PATH when argv[0] holds no slash, and reports failure through its return
  // value rather than errno, hence strerror(rc).
  int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its write end, or the read end would never reach end of file after the
  // child exits.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(rc));
  }
  fd_ = fds[0];
}

RunningProgram::~RunningProgram() {
  if (fd_ >= 0) close(fd_);
  if (!reaped_) {
    // Killing before waitpid keeps a child that never ends from hanging the test's teardown.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::string RunningProgram::read(int timeoutMs) {
  if (fd_ < 0) return "";
  pollfd p{fd_, POLLIN, 0};
  // A timeout and a poll error both give "" with fd_ still open; callers tell "nothing yet" from
  // "ended" only through atEnd().
  if (poll(&p, 1, timeoutMs) <= 0) return "";
  char buffer[65536];
  ssize_t n = ::read(fd_, buffer, sizeof buffer);
  // Zero means every writer is gone; a read error other than EINTR is handled the same way,
  // closing the pipe so atEnd() turns true.
  if (n <= 0) {
    if (n < 0 && errno == EINTR) return "";
    close(fd_);
    fd_ = -1;
    return "";
  }
  return std::string(buffer, static_cast<std::size_t>(n));
}

bool RunningProgram::running() {
  if (reaped_) return false;
  int status = 0;
  // With WNOHANG, waitpid returns 0 while the child runs; only a return equal to pid_ means its
  // status was collected, and reaped_ then stops any further wait.
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    reaped_ = true;
    code_ = codeOf(status);
  }
  return !reaped_;
}

int RunningProgram::finish(std::string* rest) {
  // Reads in one-second slices until the pipe closes, so anything still holding the write end
  // keeps this loop going; pieces go into rest only when it is given.
  while (!atEnd()) {
    std::string piece = read(1000);
    if (rest) *rest += piece;
  }
  if (!reaped_) {
    int status = 0;
    waitpid(pid_, &status, 0);
    reaped_ = true;
    code_ = codeOf(status);
  }
  return code_;
}

RunResult runProgram(const std::vector<std::string>& argv, bool stdoutOnly) {
  RunningProgram program(argv, stdoutOnly);
  RunResult result;
  result.exitCode = program.finish(&result.output);
  return result;
}
