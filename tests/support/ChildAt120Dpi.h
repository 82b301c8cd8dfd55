// Runs one test of the running test program again, in a child whose screen has 120 dots per
// inch: offscreen, with Qt's own scaling off so that the dots per inch reach the program as such.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <utility>
#include <vector>

struct ChildRun {
  bool finished = false;  // false: it did not end within a minute
  int exitCode = -1;
  QString output;  // standard output and error
  bool passed() const {
    return finished && exitCode == 0 && output.contains("[  PASSED  ] 1 test");
  }
};

// test: "Suite.Name"; extra: more environment for the child, as name and value.
inline ChildRun runTestAt120Dpi(const QString& test,
                                const std::vector<std::pair<QString, QString>>& extra) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("QT_FONT_DPI", "120");
  env.insert("QT_ENABLE_HIGHDPI_SCALING", "0");
  for (const auto& [name, value] : extra) env.insert(name, value);
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + test});
  ChildRun run;
  run.finished = child.waitForFinished(60000);
  run.exitCode = child.exitCode();
  run.output = QString::fromUtf8(child.readAll());
  return run;
}
