// conv: Quorlin's encoder program. Converts one audio source into one of the window's formats
// with FFmpeg, taking the option dialect of Quorlin's encoder lines.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tools/conv/Conversion.h"

int main(int argc, char** argv) {
  // Descriptors 0-2 stay taken, so no pipe of ours lands on them.
  for (int fd = 0; fd < 3; ++fd) {
    if (fcntl(fd, F_GETFD) < 0) open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
  }
  std::vector<std::string> args(argv + 1, argv + argc);
  return conv::runConversion(args);
}
