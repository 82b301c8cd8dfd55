// One child program started from an argument vector (never through a shell), with its console
// text, and if asked its standard output apart, on pipes that conv reads.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/UniqueFd.h"
#include "tools/conv/FailureReason.h"

namespace conv {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts argv[0] (looked up on PATH when it holds no "/") with argv, standard error on
  // textFd(), standard output on dataFd() when separateOutput is set, else on textFd() too, and
  // standard input from /dev/null, or with fedInput from a pipe that pump() fills. The child is
  // killed when conv ends, however it ends. Returns false with *failure set when it cannot start.
  bool start(const std::vector<std::string>& argv, bool separateOutput, Failure* failure,
             bool fedInput = false);

  int textFd() const { return text_.get(); }  // -1 once closed
  int dataFd() const { return data_.get(); }  // -1 when not asked for, or once closed
  void closeText();
  void closeData();

  // Sends a signal to the child while it has not been waited for.
  void signal(int sig);
  // Waits for the child to end. Returns its exit code, or 128 + the signal that ended it.
  int wait();
  // Whether the child has ended, without waiting; the code is then kept for wait().
  bool hasEnded();

  // Reads both pipes as the child writes them until it has ended and they are drained, and
  // returns its exit code. Each piece goes to onText or onData (either may be empty). A child
  // started with fedInput gets on its standard input the pieces feed hands out until it hands
  // out an empty one (none at all without a feed), as fast as it reads them; the feeding stops
  // when the child reads no more (SIGPIPE must be ignored, as conv does). A byte on stopFd
  // (when >= 0) is a signal number: it is passed on to the child, kept in *stopSignal, and a
  // child that has not ended five seconds later is killed.
  using Sink = std::function<void(std::string_view piece)>;
  using Feed = std::function<std::string_view()>;  // a piece stays valid until the next call
  int pump(const Sink& onText, const Sink& onData, int stopFd, int* stopSignal,
           const Feed& feed = {});

 private:
  pid_t pid_ = -1;
  platform::UniqueFd text_;
  platform::UniqueFd data_;
  platform::UniqueFd input_;
  bool ended_ = false;
  int status_ = 0;
};

}  // namespace conv
