// Runs one console command at a time, streams its output as events and returns when no tool a
// runner started (nor a descendant of one) runs under the watched name any more.
#pragma once

#include <functional>
#include <string>

class DOSOutputs {
 public:
  // The command line run when ExecuteCommand gets none.
  void setCommandLine(const std::string& DOSCommand) { commandLine_ = DOSCommand; }
  const std::string& CommandLine() const { return commandLine_; }

  // Everything the current (or last) run has read so far.
  const std::string& Outputs() const { return outputs_; }

  // Runs the command (a non-empty argument first replaces the stored line) until no process named
  // shared::ToolExeName is left among the tools the runners started and their descendants, then
  // reads what is still waiting in the pipe. Returns the text read, or "" when the command was
  // not started (after a message box). An error of the paced wait passes through as AppError.
  std::string ExecuteCommand(const std::string& commandLine = "");

  // Raised for every read from the pipe, with the piece read (0 to 1024 bytes).
  std::function<void(const std::string& CommandOutputs)> ReceiveOutputs;
  // Raised once at the end of every run that started a process.
  std::function<void()> CommandOver;

 private:
  static bool IsProcessRunning(const std::string& exeName);

  std::string commandLine_;
  std::string outputs_;
};
