#include "engine/DOSOutputs.h"

#include <sys/types.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "engine/clsWaitableTimer.h"
#include "platform/MessageBox.h"
#include "platform/MessageLoop.h"
#include "platform/Pipe.h"
#include "platform/Process.h"
#include "shared/SharedSettings.h"

namespace {

constexpr size_t kReadSize = 1024;
constexpr int32_t kPollMilliseconds = 50;

void showFailure(const std::string& text) {
  platform::messageBoxes().show(text, platform::kAppTitle, platform::kMbOk | platform::kMbIconStop);
}

// Closes whatever a run still holds when it leaves early, so no descriptor or child is left.
struct RunHandles {
  int readEnd = -1;
  int writeEnd = -1;
  pid_t process = -1;
  ~RunHandles() { close(); }
  void close() {
    if (process > 0) platform::releaseProcess(process);
    platform::closeDescriptor(readEnd);
    platform::closeDescriptor(writeEnd);
    process = -1;
    readEnd = writeEnd = -1;
  }
};

}  // namespace

std::string DOSOutputs::ExecuteCommand(const std::string& commandLine) {
  // The line to run.
  if (!commandLine.empty()) commandLine_ = commandLine;
  if (commandLine_.empty()) {
    showFailure("Command Line empty");
    return "";
  }

  // One pipe for stdout and stderr.
  RunHandles run;
  platform::PipeEnds pipe;
  int error = 0;
  if (!platform::createPipe(pipe, &error)) {
    showFailure("CreatePipe failed. Error: " + std::to_string(error));
    return "";
  }
  run.readEnd = pipe.readEnd;
  run.writeEnd = pipe.writeEnd;

  // Start the tool, hidden, its input empty.
  run.process = platform::startProcess(commandLine_, pipe.writeEnd, &error);
  if (run.process < 0) {
    run.close();
    showFailure("File or command not found");
    return "";
  }

  // Our copy of the write end goes, so the pipe ends with the tool.
  bool keepPolling = platform::closeDescriptor(run.writeEnd);
  run.writeEnd = -1;
  outputs_.clear();

  // Poll every 50 ms until a read fails or the watched tool has gone.
  std::unique_ptr<clsWaitableTimer> wait;
  char buffer[kReadSize] = {};
  // One read of at most 1,024 bytes, added to the text and raised; false when the read fails.
  auto readPiece = [&](size_t* bytesRead) {
    const bool ok = platform::readPipe(run.readEnd, buffer, kReadSize, bytesRead);
    std::string piece(buffer, *bytesRead);
    outputs_ += piece;
    if (ReceiveOutputs) ReceiveOutputs(piece);
    return ok;
  };
  bool readFailed = false;
  do {
    if (platform::bytesWaiting(run.readEnd) != 0) {
      size_t bytesRead = 0;
      keepPolling = readPiece(&bytesRead);
      readFailed = !keepPolling;
    }
    if (!IsProcessRunning(shared::ToolExeName)) keepPolling = false;
    platform::messageLoop().processPending();
    if (!wait) wait = std::make_unique<clsWaitableTimer>();
    wait->Wait(kPollMilliseconds);
  } while (keepPolling);

  // The tool has gone: everything it left in the pipe is read now, in the same pieces, or a long
  // tag dump would lose its end. Only what is waiting, never up to the pipe's end: a child of the
  // tool may still hold the write end, and may still be writing.
  if (!readFailed) {
    for (uint64_t left = platform::bytesWaiting(run.readEnd);
         left > 0 && platform::bytesWaiting(run.readEnd) != 0;) {
      size_t bytesRead = 0;
      if (!readPiece(&bytesRead) || bytesRead == 0) break;
      left -= std::min<uint64_t>(left, bytesRead);
    }
  }

  // Close the process and the read end.
  run.close();

  // Tell the owner, then hand back what was read.
  if (CommandOver) CommandOver();
  return outputs_;
}

// Only the tools the runners started, and their children, are looked at: other users and other
// programs run sox and conv on the same machine, and their processes must never hold a run.
bool DOSOutputs::IsProcessRunning(const std::string& exeName) {
  return platform::isProcessRunning(exeName);
}
