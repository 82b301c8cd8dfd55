// The shell and the sound for tests: each records what it was asked, into the log it is given
// ("shell:<target>", "sound:<path>"), and does nothing else. Each installs itself and puts the
// default back when it goes.
#pragma once

#include <string>
#include <vector>

#include "platform/Shell.h"
#include "platform/Sound.h"

// Keeps every target in opened as well, and answers with opens.
class RecordingShell : public platform::Shell {
 public:
  RecordingShell() { platform::setShell(this); }
  explicit RecordingShell(std::vector<std::string>& log) : log_(&log) { platform::setShell(this); }
  ~RecordingShell() override { platform::setShell(nullptr); }
  RecordingShell(const RecordingShell&) = delete;
  RecordingShell& operator=(const RecordingShell&) = delete;

  bool open(const std::string& target) override {
    opened.push_back(target);
    if (log_) log_->push_back("shell:" + target);
    return opens;
  }

  std::vector<std::string> opened;
  bool opens = true;

 private:
  std::vector<std::string>* log_ = nullptr;
};

class RecordingSound : public platform::Sound {
 public:
  explicit RecordingSound(std::vector<std::string>& log) : log_(log) { platform::setSound(this); }
  ~RecordingSound() override { platform::setSound(nullptr); }
  RecordingSound(const RecordingSound&) = delete;
  RecordingSound& operator=(const RecordingSound&) = delete;

  bool playSync(const std::string& path) override {
    log_.push_back("sound:" + path);
    return true;
  }

 private:
  std::vector<std::string>& log_;
};

// Both, with one log of their own.
class DesktopRecorder {
 public:
  std::vector<std::string> log;

 private:
  RecordingShell shell_{log};
  RecordingSound sound_{log};
};
