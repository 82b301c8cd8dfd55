// A program run by a test from an argument vector (no shell), its text read through a pipe.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class RunningProgram {
 public:
  // Starts argv[0] (looked up on PATH when it holds no "/"). Standard output and standard error
  // go to one pipe, or, with stdoutOnly, standard output alone (standard error to /dev/null).
  // Throws std::runtime_error when it cannot start.
  explicit RunningProgram(const std::vector<std::string>& argv, bool stdoutOnly = false);
  ~RunningProgram();  // kills the program if it still runs
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // What arrives within timeoutMs; "" when nothing came (see atEnd()).
  std::string read(int timeoutMs);
  bool atEnd() const { return fd_ < 0; }
  // Whether the program has not ended yet (reaps it when it has).
  bool running();
  pid_t pid() const { return pid_; }
  // Reads to the end, waits, and returns the exit code (128 + signal when a signal ended it).
  int finish(std::string* rest);

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  bool reaped_ = false;
  int code_ = -1;
};

struct RunResult {
  int exitCode = -1;
  std::string output;
};

// Runs a program to its end and returns its exit code and text.
RunResult runProgram(const std::vector<std::string>& argv, bool stdoutOnly = false);
