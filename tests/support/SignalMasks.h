// The signal masks a process shows in /proc/<pid>/status ("SigIgn", "SigCgt", "SigBlk", "SigPnd",
// "ShdPnd"): hexadecimal, bit n - 1 standing for signal n.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

// The bit of signal in a mask.
inline std::uint64_t signalBit(int signal) { return std::uint64_t{1} << (signal - 1); }

// The mask of the "<field>:" line in text (a status file's lines); 0, and a test failure, when
// there is none.
inline std::uint64_t maskOf(const std::string& text, const std::string& field) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(field + ":", 0) == 0)
      return std::stoull(line.substr(field.size() + 1), nullptr, 16);
  }
  ADD_FAILURE() << "no " << field << " in " << text;
  return 0;
}

// The mask of field for the running process pid.
inline std::uint64_t signalMask(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::stringstream text;
  text << status.rdbuf();
  return maskOf(text.str(), field);
}
