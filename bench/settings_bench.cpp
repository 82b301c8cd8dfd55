// Start-up with an oversized settings file: options.ini and setup.ini of 1 GB each (sparse, so
// they take no disk space) must load as fast as small ones, since only their start is read.
// Prints the time and the memory each load took and fails when a load takes more than 200 ms.
// Run: build/bench/settings_bench (offscreen unless QT_QPA_PLATFORM says otherwise).
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "mainwindow/SetupFile.h"
#include "mainwindow/frmMain.h"
#include "platform/ProgramFolder.h"
#include "shared/OptionsFile.h"

using namespace std::chrono;

namespace {

constexpr off_t kFileSize = off_t{1} << 30;
constexpr double kLimitMs = 200;

// A file that starts with text and runs on to kFileSize in zero bytes.
bool makeHugeFile(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                  ftruncate(fd, kFileSize) == 0;
  return close(fd) == 0 && ok;
}

long maxResidentKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Times one load; false when it took longer than the limit.
bool measure(const char* what, const std::function<void()>& load) {
  const long kbBefore = maxResidentKb();
  const auto start = steady_clock::now();
  load();
  const double ms = duration<double, std::milli>(steady_clock::now() - start).count();
  const bool within = ms <= kLimitMs;
  std::printf("%s of 1 GB: %.2f ms, peak memory grew by %ld KB (limit %.0f ms: %s)\n", what, ms,
              maxResidentKb() - kbBefore, kLimitMs, within ? "within" : "OVER");
  return within;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const std::string dir = std::filesystem::temp_directory_path() /
                          ("quorlin-settings-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  platform::setProgramFolder(dir);
  const std::string options = shared::optionsFilePath();
  const std::string setup = setupFilePath();
  bool ok = makeHugeFile(options, "1\r\n0\r\n30\r\n60\r\n") &&
            makeHugeFile(setup, "\"3\"\r\n\"2\"\r\n\"0\"\r\n\"/music/out\"\r\n\"4\"\r\n");
  if (!ok) {
    std::fprintf(stderr, "cannot make the files in %s\n", dir.c_str());
  } else {
    frmMain window;
    ok = measure("options.ini", [] { shared::LoadOptions(); });
    ok = measure("setup.ini", [&window] { loadSetupFile(window); }) && ok;
  }
  std::filesystem::remove_all(dir);
  return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
