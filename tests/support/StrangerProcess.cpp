#include "support/StrangerProcess.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

constexpr uid_t kOtherUser = 65534;

std::string firstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// The real user of a process, from the "Uid:" line of its status; -1 when unknown.
long realUser(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("Uid:", 0) == 0) {
      std::istringstream fields(line.substr(4));
      long uid = -1;
      fields >> uid;
      return uid;
    }
  }
  return -1;
}

}  // namespace

StrangerProcess::StrangerProcess(const std::string& name, int ms, bool otherUser) {
  // The other user must reach the copy through the folder.
  chmod(folder_.path().c_str(), 0755);
  const std::string copy = folder_.file(name);
  copyProgram(std::string(QUORLIN_TEST_PROGRAMS_DIR) + "/fake_tool", copy);
  std::vector<std::string> argv;
  if (otherUser) {
    const std::string id = std::to_string(kOtherUser);
    argv = {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups"};
  }
  for (const std::string& a : {copy, std::string("sleep"), std::to_string(ms)}) argv.push_back(a);
  try {
    program_ = std::make_unique<RunningProgram>(argv);
  } catch (const std::runtime_error&) {
    return;
  }
  // The name shows once the program has replaced the starter (setpriv, or the child's copy of us).
  const std::string comm = "/proc/" + std::to_string(program_->pid()) + "/comm";
  for (int i = 0; i < 500 && program_->running(); ++i) {
    if (firstLine(comm) == name.substr(0, 15)) {
      started_ = !otherUser || realUser(program_->pid()) == static_cast<long>(kOtherUser);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}
