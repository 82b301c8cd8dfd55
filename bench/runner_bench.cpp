// The console runner's own cost: how long after a tool ends ExecuteCommand returns (for tools
// that end at random points and for quick tools that end at once), and the CPU the runner spends
// per poll cycle while a tool runs quietly; first among the machine's own processes, then with
// 2,000 more idle processes that the benchmark starts and ends itself.
#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/DOSOutputs.h"
#include "platform/PlainMessageLoop.h"
#include "shared/SharedSettings.h"

using namespace std::chrono;

extern char** environ;

namespace {

constexpr int kPollMilliseconds = 50;

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int machineProcesses() {
  int count = 0;
  if (DIR* proc = opendir("/proc")) {
    while (dirent* e = readdir(proc)) {
      if (std::isdigit(static_cast<unsigned char>(e->d_name[0]))) ++count;
    }
    closedir(proc);
  }
  return count;
}

// The runner's wait sleeps once per poll cycle (no message is ever posted here), so counting the
// sleeps counts the cycles.
class CountingLoop : public platform::MessageLoop {
 public:
  void processPending() override { plain_.processPending(); }
  int waitForDescriptorOrMessages(int fd) override {
    ++cycles;
    return plain_.waitForDescriptorOrMessages(fd);
  }
  long cycles = 0;

 private:
  platform::PlainMessageLoop plain_;
};

// Idle processes that crowd the machine's process list while they live.
class IdleProcesses {
 public:
  explicit IdleProcesses(int count) {
    char sleep[] = "sleep";
    char seconds[] = "600";
    char* argv[] = {sleep, seconds, nullptr};
    for (int i = 0; i < count; ++i) {
      pid_t pid = -1;
      if (posix_spawnp(&pid, "sleep", nullptr, nullptr, argv, environ) != 0) break;
      pids_.push_back(pid);
    }
  }
  ~IdleProcesses() {
    for (pid_t pid : pids_) kill(pid, SIGKILL);
    for (pid_t pid : pids_) waitpid(pid, nullptr, 0);
  }
  IdleProcesses(const IdleProcesses&) = delete;
  IdleProcesses& operator=(const IdleProcesses&) = delete;
  size_t size() const { return pids_.size(); }

 private:
  std::vector<pid_t> pids_;
};

void printLags(const char* what, std::vector<double> lags) {
  std::sort(lags.begin(), lags.end());
  std::printf("  %s: median %.1f ms, worst %.1f ms over %zu runs\n", what, lags[lags.size() / 2],
              lags.back(), lags.size());
}

void measure(const std::string& tool, CountingLoop& loop, std::mt19937& random) {
  DOSOutputs runner;
  std::printf("%d processes on the machine\n", machineProcesses());

  // Tools that end at random points between two polls: what ExecuteCommand takes beyond the
  // tool's own time is the runner's.
  std::uniform_int_distribution<int> toolMs(100, 400);
  std::vector<double> lags;
  for (int i = 0; i < 20; ++i) {
    const int ms = toolMs(random);
    auto start = steady_clock::now();
    runner.ExecuteCommand(tool + " sleep " + std::to_string(ms));
    lags.push_back(duration<double, std::milli>(steady_clock::now() - start).count() - ms);
  }
  printLags("exit-to-return, tools ending at random points", lags);

  // Quick tools that print a line and end at once, as soxi does.
  lags.clear();
  for (int i = 0; i < 20; ++i) {
    auto start = steady_clock::now();
    runner.ExecuteCommand(tool + " text ARTIST=Band");
    lags.push_back(duration<double, std::milli>(steady_clock::now() - start).count());
  }
  printLags("start-to-return, quick tools", lags);

  // CPU per cycle while a quiet tool runs 3 s, over the cycles counted.
  const long cycles0 = loop.cycles;
  const double cpu0 = cpuSeconds();
  auto start = steady_clock::now();
  runner.ExecuteCommand(tool + " sleep 3000");
  const double wall = duration<double, std::milli>(steady_clock::now() - start).count();
  const double cpu = cpuSeconds() - cpu0;
  const long cycles = loop.cycles - cycles0;
  std::printf("  cpu per poll cycle: %.3f ms over %ld counted cycles (%.2f%% of one core)\n",
              cpu * 1000 / static_cast<double>(cycles), cycles, cpu * 100000 / wall);
}

}  // namespace

int main() {
  // A folder of this run's own, so two runs side by side never share the tool.
  std::string pattern = (std::filesystem::temp_directory_path() / "quorlin-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string dir = pattern;
  const std::string name = "conv" + std::to_string(getpid());
  const std::string tool = dir + "/" + name;
  std::filesystem::copy_file(std::string(QUORLIN_TEST_PROGRAMS_DIR) + "/fake_tool", tool);
  shared::ToolExeName = name;
  CountingLoop loop;
  platform::setMessageLoop(&loop);
  std::mt19937 random(std::random_device{}());

  std::printf("poll period %d ms\n", kPollMilliseconds);
  measure(tool, loop, random);
  {
    IdleProcesses idle(2000);
    std::printf("with %zu more idle processes:\n", idle.size());
    measure(tool, loop, random);
  }

  platform::setMessageLoop(nullptr);
  std::filesystem::remove_all(dir);
  return 0;
}
