// The file queue's cost per row: appending paths to lstFile and LV, and Remove All, which lets
// pending messages through once per row. The time per row should not grow with the queue's length.
// Run: build/bench/queue_bench (offscreen unless QT_QPA_PLATFORM says otherwise).
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mainwindow/frmMain.h"
#include "platform/MessageLoop.h"
#include "platform/QtMessageLoop.h"

using namespace std::chrono;

namespace {

struct Figures {
  double appendUsPerRow;
  double removeAllUsPerRow;
};

Figures measure(int rows) {
  frmMain window;
  window.show();
  QApplication::processEvents();

  std::vector<std::string> paths;
  paths.reserve(rows);
  for (int i = 0; i < rows; ++i)
    paths.push_back("/music/album " + std::to_string(i / 12) + "/track " + std::to_string(i) +
                    ".flac");

  auto start = steady_clock::now();
  for (const std::string& path : paths) window.AppendToQueue(path);
  QApplication::processEvents();
  const double append = duration<double, std::micro>(steady_clock::now() - start).count();

  start = steady_clock::now();
  window.menuRemoveAll_Click();
  const double removeAll = duration<double, std::micro>(steady_clock::now() - start).count();
  return {append / rows, removeAll / rows};
}

// The median of several rounds, each in a new window: one round of 1,000 rows takes milliseconds.
Figures median(int rows) {
  constexpr int kRounds = 7;
  std::vector<double> append, removeAll;
  for (int i = 0; i < kRounds; ++i) {
    const Figures f = measure(rows);
    append.push_back(f.appendUsPerRow);
    removeAll.push_back(f.removeAllUsPerRow);
  }
  std::sort(append.begin(), append.end());
  std::sort(removeAll.begin(), removeAll.end());
  return {append[kRounds / 2], removeAll[kRounds / 2]};
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  platform::QtMessageLoop loop;
  platform::setMessageLoop(&loop);

  measure(100);  // warm-up
  const Figures small = median(1000);
  const Figures large = median(10000);
  std::printf("rows     append (us/row)   Remove All (us/row)   (median of 7 rounds)\n");
  std::printf("1000     %10.2f        %10.2f\n", small.appendUsPerRow, small.removeAllUsPerRow);
  std::printf("10000    %10.2f        %10.2f\n", large.appendUsPerRow, large.removeAllUsPerRow);
  std::printf(
      "growth of the time per row from 1000 to 10000 rows: append x%.2f, Remove All x%.2f"
      " (1 is linear)\n",
      large.appendUsPerRow / small.appendUsPerRow,
      large.removeAllUsPerRow / small.removeAllUsPerRow);
  platform::setMessageLoop(nullptr);
  return 0;
}
