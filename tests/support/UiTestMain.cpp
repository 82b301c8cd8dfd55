#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  // Test discovery and plain runs have no display: default to the offscreen platform.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Quorlin");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
