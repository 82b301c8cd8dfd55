// conv's child programs fed on their standard input while their text is read: no deadlock when
// the child writes as much as it reads, and no hang when it stops reading early.
#include <gtest/gtest.h>

#include <csignal>

#include <string>
#include <string_view>
#include <vector>

#include "tools/conv/ChildProcess.h"

namespace {

// Hands out bytes in pieces of a given size.
class Pieces {
 public:
  Pieces(const std::string& bytes, std::size_t size) : bytes_(bytes), size_(size) {}
  std::string_view next() {
    std::string_view piece = std::string_view(bytes_).substr(at_, size_);
    at_ += piece.size();
    return piece;
  }

 private:
  const std::string& bytes_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::string patterned(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + i / 4096);
  return bytes;
}

struct Fed {
  int code = -1;
  std::string output;
};

// Runs argv with bytes on its standard input, a pipe's worth at a time.
Fed feed(const std::vector<std::string>& argv, const std::string& bytes) {
  Fed fed;
  conv::ChildProcess child;
  conv::Failure failure;
  if (!child.start(argv, true, &failure, true)) {
    ADD_FAILURE() << failure.detail;
    return fed;
  }
  Pieces pieces(bytes, 65536);
  int stopSignal = 0;
  fed.code = child.pump(
      {}, [&fed](std::string_view piece) { fed.output.append(piece); }, -1, &stopSignal,
      [&pieces] { return pieces.next(); });
  return fed;
}

TEST(ChildProcess, FeedsAChildThatWritesAllItReadsWithoutDeadlock) {
  const std::string bytes = patterned(3 << 20);  // far more than a pipe holds
  Fed fed = feed({"cat"}, bytes);
  EXPECT_EQ(fed.code, 0);
  EXPECT_EQ(fed.output.size(), bytes.size());
  EXPECT_TRUE(fed.output == bytes);
}

TEST(ChildProcess, StopsFeedingAChildThatReadsNoMore) {
  // As in conv, a write to a pipe nobody reads fails rather than ends the process.
  struct IgnoredBrokenPipe {
    IgnoredBrokenPipe() : old(std::signal(SIGPIPE, SIG_IGN)) {}
    ~IgnoredBrokenPipe() { std::signal(SIGPIPE, old); }
    void (*old)(int);
  } ignored;
  const std::string bytes = patterned(3 << 20);
  Fed fed = feed({"head", "-c", "5"}, bytes);
  EXPECT_EQ(fed.code, 0);
  EXPECT_EQ(fed.output, bytes.substr(0, 5));
}

TEST(ChildProcess, AChildStartedForInputWithoutAFeedReadsAnEmptyInput) {
  conv::ChildProcess child;
  conv::Failure failure;
  ASSERT_TRUE(child.start({"wc", "-c"}, true, &failure, true)) << failure.detail;
  std::string counted;
  int stopSignal = 0;
  EXPECT_EQ(child.pump(
                {}, [&counted](std::string_view piece) { counted.append(piece); }, -1, &stopSignal),
            0);
  EXPECT_EQ(counted, "0\n");
}

}  // namespace
