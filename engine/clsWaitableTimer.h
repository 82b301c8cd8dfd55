// The paced wait: lets a number of milliseconds pass while the thread keeps handling messages.
#pragma once

#include <cstdint>
#include <string>

struct DueTime {
  uint32_t low;
  uint32_t high;
};

// Minus milliseconds times 10,000 (100-nanosecond units, relative), split into 32-bit halves.
DueTime dueTimeFor(int32_t milliSeconds);

// "QuorlinTimer" followed by the minutes and seconds given, two digits each.
std::string timerNameFor(int minutes, int seconds);

class clsWaitableTimer {
 public:
  clsWaitableTimer() = default;
  ~clsWaitableTimer();  // closes a timer a failed wait left open
  clsWaitableTimer(const clsWaitableTimer&) = delete;
  clsWaitableTimer& operator=(const clsWaitableTimer&) = delete;

  // Returns about milliSeconds later, having handled every message that arrived meanwhile.
  // An error raised inside comes out as AppError with "[clsWaitableTimer.Wait]" before its text.
  void Wait(int32_t milliSeconds);

  // The open timer's handle during a wait, else 0.
  int handle() const { return mlTimer_; }

 private:
  void waitWithoutTimer(int32_t milliSeconds);

  int mlTimer_ = 0;
};
