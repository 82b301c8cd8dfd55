#include "tools/conv/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <utility>

namespace conv {

namespace {

int exitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}

Failure pipeFailure(int error) {
  return {encoderCannotStart(error), std::string("cannot make a pipe: ") + std::strerror(error)};
}

// Makes a pipe whose ends close on exec; false with errno set when none can be made.
bool makePipe(platform::UniqueFd* readEnd, platform::UniqueFd* writeEnd) {
  int ends[2] = {-1, -1};
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  readEnd->reset(ends[0]);
  writeEnd->reset(ends[1]);
  return true;
}

}  // namespace

ChildProcess::~ChildProcess() {
  closeText();
  closeData();
  input_.reset();
  if (pid_ > 0 && !ended_) {
    kill(pid_, SIGKILL);
    wait();
  }
}

bool ChildProcess::start(const std::vector<std::string>& argv, bool separateOutput,
                         Failure* failure, bool fedInput) {
  platform::UniqueFd text, textEnd, data, dataEnd, inputEnd, input;
  // A pipe that the child writes errno into when it cannot start the program; it closes unread
  // when the program starts.
  platform::UniqueFd startError, startErrorEnd;
  if (!makePipe(&text, &textEnd) || (separateOutput && !makePipe(&data, &dataEnd)) ||
      (fedInput && !makePipe(&inputEnd, &input)) || !makePipe(&startError, &startErrorEnd)) {
    *failure = pipeFailure(errno);
    return false;
  }
  // conv writes only as much as the pipe takes, and reads the child's text meanwhile.
  if (input && fcntl(input.get(), F_SETFL, O_NONBLOCK) != 0) {
    *failure = pipeFailure(errno);
    return false;
  }
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const int output = separateOutput ? dataEnd.get() : textEnd.get();
  const int textOutput = textEnd.get();
  const int inputSource = inputEnd.get();
  const int errorReport = startErrorEnd.get();
  const pid_t parent = getpid();

  // fork rather than posix_spawn: the child must ask to be killed when conv dies (even by
  // SIGKILL) before it runs FFmpeg, and posix_spawn has no such step. conv has one thread, and
  // the child calls only async-signal-safe functions before exec.
  pid_ = fork();
  if (pid_ == 0) {
    // Killed with conv; and if conv died before the request took hold, gone at once.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
    int source = inputSource >= 0 ? inputSource : open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (source < 0 || dup2(source, 0) < 0 || dup2(output, 1) < 0 || dup2(textOutput, 2) < 0) {
      int e = errno;
      [[maybe_unused]] ssize_t ignored = write(errorReport, &e, sizeof e);
      _exit(127);
    }
    // The child starts with no blocked signals and the default actions, whatever conv set up;
    // only a stop signal that conv itself was started with ignored stays ignored (conv left it
    // so). The pipe's signal is conv's own choice, never the child's.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
      struct sigaction now {};
      if (sigaction(sig, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) &&
          now.sa_handler == SIG_IGN) {
        continue;
      }
      sigaction(sig, &byDefault, nullptr);
    }
    sigaction(SIGPIPE, &byDefault, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execvp(args[0], args.data());
    int e = errno;
    [[maybe_unused]] ssize_t ignored = write(errorReport, &e, sizeof e);
    _exit(127);
  }
  const int forkError = errno;
  textEnd.reset();
  dataEnd.reset();
  inputEnd.reset();
  startErrorEnd.reset();
  int childError = pid_ < 0 ? forkError : 0;
  if (pid_ > 0) {
    ssize_t n;
    while ((n = read(startError.get(), &childError, sizeof childError)) < 0 && errno == EINTR) {
    }
    if (n != static_cast<ssize_t>(sizeof childError)) childError = 0;
  }
  if (childError != 0) {
    if (pid_ > 0) wait();
    pid_ = -1;
    ended_ = false;
    *failure = {encoderCannotStart(childError),
                "cannot start " + argv[0] + ": " + std::strerror(childError)};
    return false;
  }
  text_ = std::move(text);
  data_ = std::move(data);
  input_ = std::move(input);
  return true;
}

void ChildProcess::closeText() { text_.reset(); }
void ChildProcess::closeData() { data_.reset(); }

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

int ChildProcess::pump(const Sink& onText, const Sink& onData, int stopFd, int* stopSignal,
                       const Feed& feed) {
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
  std::string_view unwritten;  // of the feed's last piece
  while (text_ || data_) {
    if (input_ && unwritten.empty()) {
      unwritten = feed ? feed() : std::string_view();
      if (unwritten.empty()) input_.reset();  // the child reads to its end
    }
    pollfd fds[4] = {{text_.get(), POLLIN, 0},
                     {data_.get(), POLLIN, 0},
                     {stopFd, POLLIN, 0},
                     {input_.get(), POLLOUT, 0}};
    int ready = poll(fds, 4, 100);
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
    if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && !drain(text_.get(), onText)) {
      closeText();
    }
    if ((fds[1].revents & (POLLIN | POLLHUP | POLLERR)) && !drain(data_.get(), onData)) {
      closeData();
    }
    if (fds[3].revents & (POLLOUT | POLLHUP | POLLERR)) {
      ssize_t n = write(input_.get(), unwritten.data(), unwritten.size());
      if (n > 0) {
        unwritten.remove_prefix(static_cast<std::size_t>(n));
      } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
        input_.reset();  // the child reads no more (it has ended, say)
      }
    }
  }
  input_.reset();
  return wait();
}

}  // namespace conv
