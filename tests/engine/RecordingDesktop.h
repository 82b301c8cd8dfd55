// A shell and a sound for tests: each records what it was asked into a log and does nothing else.
// Both install themselves and put the defaults back when they go.
#pragma once

#include <string>
#include <vector>

#include "platform/Shell.h"
#include "platform/Sound.h"

class RecordingShell : public platform::Shell {
 public:
  explicit RecordingShell(std::vector<std::string>& log) : log_(log) { platform::setShell(this); }
  ~RecordingShell() override { platform::setShell(nullptr); }
  bool open(const std::string& target) override {
    log_.push_back("shell:" + target);
    return true;
  }

 private:
  std::vector<std::string>& log_;
};

class RecordingSound : public platform::Sound {
 public:
  explicit RecordingSound(std::vector<std::string>& log) : log_(log) { platform::setSound(this); }
  ~RecordingSound() override { platform::setSound(nullptr); }
  bool playSync(const std::string& path) override {
    log_.push_back("sound:" + path);
    return true;
  }

 private:
  std::vector<std::string>& log_;
};
