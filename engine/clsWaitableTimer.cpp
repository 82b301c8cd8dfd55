#include "engine/clsWaitableTimer.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/AppError.h"
#include "platform/MessageLoop.h"
#include "platform/WaitableTimer.h"

namespace {

const char* const kWaitErrorPrefix = "[clsWaitableTimer.Wait]";
const char* const kAppName = "Quorlin";

}  // namespace

DueTime dueTimeFor(int32_t milliSeconds) {
  const int64_t due = -static_cast<int64_t>(milliSeconds) * 10000;
  const auto bits = static_cast<uint64_t>(due);
  return {static_cast<uint32_t>(bits & 0xFFFFFFFFu), static_cast<uint32_t>(bits >> 32)};
}

std::string timerNameFor(int minutes, int seconds) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%02d%02d", minutes % 100, seconds % 100);
  return std::string(kAppName) + "Timer" + digits;
}

clsWaitableTimer::~clsWaitableTimer() {
  if (mlTimer_ != 0) platform::closeTimer(mlTimer_);
}

void clsWaitableTimer::Wait(int32_t milliSeconds) {
  try {
    // The name: the application's, "Timer", then the minutes and seconds of the local time.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string name = timerNameFor(local.tm_min, local.tm_sec);

    // Create the timer, or open the one a wait in the same second made.
    int lastError = 0;
    mlTimer_ = platform::createWaitableTimer(name, &lastError);
    if (mlTimer_ == 0) {
      waitWithoutTimer(milliSeconds);
      return;
    }

    // A new timer is first set with the due time -1, that is 100 ns from now. Whether that
    // worked does not matter: the arming with the real due time below sets it again.
    if (lastError != platform::kErrorAlreadyExists) {
      platform::setWaitableTimer(mlTimer_, 0xFFFFFFFFu, 0xFFFFFFFFu);
    }

    // Arm it with the relative due time.
    const DueTime due = dueTimeFor(milliSeconds);
    const bool armed = platform::setWaitableTimer(mlTimer_, due.low, due.high);
    if (!armed) {
      // A timer that is not armed would fire only when some message happened to come.
      platform::closeTimer(mlTimer_);
      mlTimer_ = 0;
      waitWithoutTimer(milliSeconds);
      return;
    }

    // Sleep until it fires, handling messages after every wake-up.
    auto& loop = platform::messageLoop();
    const int fd = platform::timerDescriptor(mlTimer_);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliSeconds);
    while (true) {
      const int woke = loop.waitForDescriptorOrMessages(fd);
      loop.processPending();
      if (woke == 0) break;
      if (woke < 0) {
        // The wait itself failed: finish the time without the timer rather than spin.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        waitWithoutTimer(static_cast<int32_t>(std::max<int64_t>(0, left.count())));
        break;
      }
    }

    // Close the timer.
    platform::closeTimer(mlTimer_);
    mlTimer_ = 0;
  } catch (const AppError& e) {
    throw AppError(e.number(), e.source(), kWaitErrorPrefix + e.description());
  } catch (const std::exception& e) {
    throw AppError(0, kAppName, kWaitErrorPrefix + std::string(e.what()));
  }
}

void clsWaitableTimer::waitWithoutTimer(int32_t milliSeconds) {
  auto& loop = platform::messageLoop();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliSeconds);
  while (true) {
    loop.processPending();
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    poll(nullptr, 0, static_cast<int>(std::min<int64_t>(left.count(), 10)));
  }
}
