// The folder walk's cost per file: FindFiles over a tree of files in sub-folders, with the
// window's message loop let through twice per entry, then the copy of the paths into the queue.
// The time per file should not grow with the tree's size.
// Run: build/bench/folder_walk_bench (offscreen unless QT_QPA_PLATFORM says otherwise).
#include <QApplication>
#include <QListWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mainwindow/FileSearch.h"
#include "mainwindow/frmMain.h"
#include "platform/MessageLoop.h"
#include "platform/QtMessageLoop.h"
#include "widgets/PathText.h"

using namespace std::chrono;
namespace fs = std::filesystem;

namespace {

constexpr int kFilesPerFolder = 50;

struct Figures {
  double walkUsPerFile;
  double queueUsPerFile;
};

// A tree of `files` empty files, kFilesPerFolder to a sub-folder.
fs::path makeTree(const fs::path& base, int files) {
  const fs::path root = base / ("tree" + std::to_string(files));
  for (int i = 0; i < files; ++i) {
    const fs::path folder = root / ("album " + std::to_string(i / kFilesPerFolder));
    fs::create_directories(folder);
    std::ofstream(folder / ("track " + std::to_string(i) + ".flac"));
  }
  return root;
}

Figures measure(const fs::path& root, int files) {
  frmMain window;
  window.show();
  QApplication::processEvents();

  auto start = steady_clock::now();
  FindFiles(root.string(), *window.lstAddFolder);
  const double walk = duration<double, std::micro>(steady_clock::now() - start).count();
  if (window.lstAddFolder->count() != files) std::fprintf(stderr, "the walk missed files\n");

  start = steady_clock::now();
  for (int i = 0; i < window.lstAddFolder->count(); ++i)
    window.AppendToQueue(entryPath(*window.lstAddFolder->item(i)));
  window.lstAddFolder->clear();
  QApplication::processEvents();
  const double queue = duration<double, std::micro>(steady_clock::now() - start).count();
  return {walk / files, queue / files};
}

Figures median(const fs::path& root, int files) {
  constexpr int kRounds = 5;
  std::vector<double> walk, queue;
  for (int i = 0; i < kRounds; ++i) {
    const Figures f = measure(root, files);
    walk.push_back(f.walkUsPerFile);
    queue.push_back(f.queueUsPerFile);
  }
  std::sort(walk.begin(), walk.end());
  std::sort(queue.begin(), queue.end());
  return {walk[kRounds / 2], queue[kRounds / 2]};
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  platform::QtMessageLoop loop;
  platform::setMessageLoop(&loop);

  char pattern[] = "/tmp/quorlin-walk-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path base = pattern;
  const fs::path small = makeTree(base, 1000);
  const fs::path large = makeTree(base, 10000);

  measure(small, 1000);  // warm-up
  const Figures s = median(small, 1000);
  const Figures l = median(large, 10000);
  std::printf("files    walk (us/file)    into the queue (us/file)   (median of 5 rounds)\n");
  std::printf("1000     %10.2f        %10.2f\n", s.walkUsPerFile, s.queueUsPerFile);
  std::printf("10000    %10.2f        %10.2f\n", l.walkUsPerFile, l.queueUsPerFile);
  std::printf(
      "growth of the time per file from 1000 to 10000 files: walk x%.2f, queue x%.2f"
      " (1 is linear)\n",
      l.walkUsPerFile / s.walkUsPerFile, l.queueUsPerFile / s.queueUsPerFile);

  platform::setMessageLoop(nullptr);
  fs::remove_all(base);
  return 0;
}
