// Named manual-reset waitable timers: one system object per name, shared by every handle to it.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The report of a creation that opened a timer which already existed under that name.
constexpr int kErrorAlreadyExists = 183;

// Creates the timer of this name, or opens it when it exists (then *lastError is 183, else 0).
// A new timer is not signalled and not armed. Returns a handle, or 0 with the system error in
// *lastError when no timer can be made.
int createWaitableTimer(const std::string& name, int* lastError);

// Arms the timer: a negative due time is relative, in 100-nanosecond units, given as its two
// 32-bit halves, the low one first; zero (or a positive time) fires at once. Makes the timer
// non-signalled until it fires. Returns false for an unknown handle or a failing system call.
bool setWaitableTimer(int handle, uint32_t dueLow, uint32_t dueHigh);

// A descriptor that is readable while the timer is signalled (for waiting on it); -1 when the
// handle is unknown. It belongs to the timer: never close it.
int timerDescriptor(int handle);

// Whether the timer has fired since it was last armed.
bool isTimerSignalled(int handle);

// Closes one handle; the timer goes away with its last handle. Returns false for an unknown one.
bool closeTimer(int handle);

}  // namespace platform
