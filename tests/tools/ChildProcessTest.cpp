// conv's child programs fed on their standard input while their text is read: no deadlock when
// the child writes as much as it reads, and no hang when it stops reading early.
#include <gtest/gtest.h>

#include <csignal>

#include <string>
#include <string_view>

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

TEST(ChildProcess, FeedsAChildThatWritesAllItReadsWithoutDeadlock) {
  const std::string bytes = patterned(3 << 20);  // far more than a pipe holds
  conv::ChildProcess child;
  conv::Failure failure;
  ASSERT_TRUE(child.start({"cat"}, true, &failure, true)) << failure.detail;
  Pieces pieces(bytes, 65536);
  std::string echoed;
  int stopSignal = 0;
  const int code = child.pump(
      {}, [&echoed](std::string_view piece) { echoed.append(piece); }, -1, &stopSignal,
      [&pieces] { return pieces.next(); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(echoed.size(), bytes.size());
  EXPECT_TRUE(echoed == bytes);
}

TEST(ChildProcess, StopsFeedingAChildThatReadsNoMore) {
  // As in conv, a write to a pipe nobody reads fails rather than ends the process.
  struct IgnoredBrokenPipe {
    IgnoredBrokenPipe() : old(std::signal(SIGPIPE, SIG_IGN)) {}
    ~IgnoredBrokenPipe() { std::signal(SIGPIPE, old); }
    void (*old)(int);
  } ignored;
  const std::string bytes = patterned(3 << 20);
  conv::ChildProcess child;
  conv::Failure failure;
  ASSERT_TRUE(child.start({"head", "-c", "5"}, true, &failure, true)) << failure.detail;
  Pieces pieces(bytes, 65536);
  std::string read;
  int stopSignal = 0;
  const int code = child.pump(
      {}, [&read](std::string_view piece) { read.append(piece); }, -1, &stopSignal,
      [&pieces] { return pieces.next(); });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(read, bytes.substr(0, 5));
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
