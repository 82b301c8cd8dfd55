// A stand-in console tool. Arguments, done in order:
//   print <n>     writes n bytes ('a'..'z' repeating) to stdout
//   text <s>      writes s to stdout
//   err <s>       writes s to stderr
//   sleep <ms>    sleeps
//   args          writes each argument after it, one per line, between [ and ], then stays
//                 100 ms so that a runner's next poll still finds it
//   exit <code>   exits at once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string verb = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : "";
    if (verb == "print") {
      long n = std::atol(value);
      for (long k = 0; k < n; ++k) std::fputc('a' + k % 26, stdout);
      std::fflush(stdout);
      ++i;
    } else if (verb == "text") {
      std::fputs(value, stdout);
      std::fflush(stdout);
      ++i;
    } else if (verb == "err") {
      std::fputs(value, stderr);
      ++i;
    } else if (verb == "sleep") {
      usleep(static_cast<useconds_t>(std::atol(value)) * 1000);
      ++i;
    } else if (verb == "args") {
      for (int k = i + 1; k < argc; ++k) std::printf("[%s]\n", argv[k]);
      std::fflush(stdout);
      usleep(100000);
      return 0;
    } else if (verb == "exit") {
      return std::atoi(value);
    }
  }
  return 0;
}
