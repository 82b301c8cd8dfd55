#include "engine/FailureMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> names(int count) {
  std::vector<std::string> out;
  for (int i = 1; i <= count; ++i) out.push_back("/m/" + std::to_string(i) + ".flac");
  return out;
}

std::string lines(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) out += "\n/m/" + std::to_string(i) + ".flac";
  return out;
}

TEST(FailureMessage, CountsAndNamesTheFirstTenThenTheRest) {
  struct Case {
    int failed;
    size_t files;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {0, 3, ""},
      {1, 1, "1 of 1 file could not be converted:" + lines(1, 1)},
      {1, 4, "1 of 4 files could not be converted:" + lines(1, 1)},
      {10, 10, "10 of 10 files could not be converted:" + lines(1, 10)},
      {11, 20, "11 of 20 files could not be converted:" + lines(1, 10) + "\nand 1 more"},
      {25, 25, "25 of 25 files could not be converted:" + lines(1, 10) + "\nand 15 more"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::failureMessage(names(c.failed), c.files), c.expected) << c.failed;
}

}  // namespace
