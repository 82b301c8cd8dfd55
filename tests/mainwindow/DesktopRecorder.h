// The shell and the sound for window tests: both record what they were asked, in one log
// ("open:<target>", "play:<path>"), and do nothing else. Installs both; puts the defaults back.
#pragma once

#include <string>
#include <vector>

#include "platform/Shell.h"
#include "platform/Sound.h"

class DesktopRecorder {
 public:
  DesktopRecorder() {
    platform::setShell(&shell_);
    platform::setSound(&sound_);
  }
  ~DesktopRecorder() {
    platform::setShell(nullptr);
    platform::setSound(nullptr);
  }
  DesktopRecorder(const DesktopRecorder&) = delete;
  DesktopRecorder& operator=(const DesktopRecorder&) = delete;

  std::vector<std::string> log;

 private:
  class Shell : public platform::Shell {
   public:
    explicit Shell(std::vector<std::string>& log) : log_(log) {}
    bool open(const std::string& target) override {
      log_.push_back("open:" + target);
      return true;
    }

   private:
    std::vector<std::string>& log_;
  };
  class Sound : public platform::Sound {
   public:
    explicit Sound(std::vector<std::string>& log) : log_(log) {}
    bool playSync(const std::string& path) override {
      log_.push_back("play:" + path);
      return true;
    }

   private:
    std::vector<std::string>& log_;
  };

  Shell shell_{log};
  Sound sound_{log};
};
