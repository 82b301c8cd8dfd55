/*
 * Thin wrappers over pipe2, FIONREAD, read and close for a child's output pipe.
 */
#include "platform/Pipe.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool createPipe(PipeEnds& ends, int* error) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    if (error) *error = errno;
    return false;
  }
  ends.readEnd = fds[0];
  ends.writeEnd = fds[1];
  return true;
}

uint32_t bytesWaiting(int readEnd) {
  int count = 0;
  // A failed query gives all ones, so a caller goes on to read and meets the failure there.
  if (ioctl(readEnd, FIONREAD, &count) != 0) return 0xFFFFFFFFu;
  return static_cast<uint32_t>(count);
}

bool readPipe(int readEnd, char* buffer, size_t size, size_t* bytesRead) {
  ssize_t n;
  do {
    n = read(readEnd, buffer, size);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    *bytesRead = 0;
    return false;
  }
  *bytesRead = static_cast<size_t>(n);
  return true;
}

bool closeDescriptor(int fd) { return fd >= 0 && close(fd) == 0; }

}  // namespace platform
