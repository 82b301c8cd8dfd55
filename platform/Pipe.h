// An anonymous pipe for a child's console output, read without blocking the window.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

struct PipeEnds {
  int readEnd = -1;
  int writeEnd = -1;
};

// Both ends close on exec (the child gets the write end by an explicit dup).
// Returns false, with the system error code in *error, when no pipe can be made.
bool createPipe(PipeEnds& ends, int* error);

// Bytes waiting in the pipe; all ones when the query fails (which counts as bytes waiting).
uint32_t bytesWaiting(int readEnd);

// Reads at most `size` bytes into buffer; returns false when the read fails. *bytesRead is 0 at
// the end of the pipe.
bool readPipe(int readEnd, char* buffer, size_t size, size_t* bytesRead);

// Closes a descriptor; returns false when it was not open.
bool closeDescriptor(int fd);

}  // namespace platform
