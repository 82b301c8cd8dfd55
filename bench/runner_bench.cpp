// The console runner's own cost: how long after a tool exits ExecuteCommand returns, and the CPU
// the runner spends per poll cycle while a tool runs quietly.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/DOSOutputs.h"
#include "shared/SharedSettings.h"

using namespace std::chrono;

namespace {

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main() {
  const std::string dir = std::filesystem::temp_directory_path() / "quorlin-bench";
  std::filesystem::create_directories(dir);
  const std::string tool = dir + "/conv";
  std::filesystem::copy_file(std::string(QUORLIN_TEST_PROGRAMS_DIR) + "/fake_tool", tool,
                             std::filesystem::copy_options::overwrite_existing);
  shared::ToolExeName = "conv";
  DOSOutputs runner;

  // 1. Exit to return: the tool sleeps a known time; what ExecuteCommand takes beyond it is ours.
  std::vector<double> lags;
  const int toolMs = 200;
  for (int i = 0; i < 20; ++i) {
    auto start = steady_clock::now();
    runner.ExecuteCommand(tool + " sleep " + std::to_string(toolMs));
    double total = duration<double, std::milli>(steady_clock::now() - start).count();
    lags.push_back(total - toolMs);
  }
  std::sort(lags.begin(), lags.end());
  std::printf("exit-to-return: median %.1f ms, worst %.1f ms (poll period 50 ms)\n",
              lags[lags.size() / 2], lags.back());

  // 2. CPU per cycle: a quiet tool running 3 s gives about 60 cycles.
  int cycles = 0;
  runner.ReceiveOutputs = nullptr;
  double cpu0 = cpuSeconds();
  auto start = steady_clock::now();
  runner.ExecuteCommand(tool + " sleep 3000");
  double wall = duration<double, std::milli>(steady_clock::now() - start).count();
  cycles = static_cast<int>(wall / 50.0);
  double cpu = cpuSeconds() - cpu0;
  std::printf("cpu per poll cycle: %.3f ms over %d cycles (%.2f%% of one core)\n",
              cpu * 1000 / cycles, cycles, cpu * 100000 / wall);
  std::filesystem::remove_all(dir);
  return 0;
}
