/*
 * Checks that splitCommandLine splits a line into arguments by the C runtime's quoting rules, that
 * quoteArgument output survives that splitter unchanged, and that a quoted value reaches a started
 * program as a single argument. Each table case runs the parameterized test once, named by its
 * name field.
 */
#include <gtest/gtest.h>

#include "StartedOutput.h"
#include "platform/CommandLine.h"

using platform::quoteArgument;
using platform::splitCommandLine;
using Args = std::vector<std::string>;

struct SplitCase {
  const char* name;
  std::string line;
  Args expected;
};

class SplitCommandLine : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLine, GivesTheArgumentsTheCRuntimeWould) {
  EXPECT_EQ(splitCommandLine(GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitCommandLine,
    testing::Values(
        SplitCase{"blanks", "  a   b\tc  ", {"a", "b", "c"}}, SplitCase{"empty", "", {}},
        SplitCase{"onlyBlanks", " \t ", {}},
        SplitCase{"quotedPathWithBlanks",
                  R"(/p/conv -i "/home/me/My Music/a b.flac" -y)",
                  {"/p/conv", "-i", "/home/me/My Music/a b.flac", "-y"}},
        SplitCase{"emptyQuoted", R"(a "" b)", {"a", "", "b"}},
        SplitCase{"emptyQuotedAtEnd", R"(a "")", {"a", ""}},
        SplitCase{"escapedQuoteInsideQuotes", R"("say \"hi\" now")", {R"(say "hi" now)"}},
        SplitCase{"backslashesBeforeClosingQuote", R"("C:\dir\\" next)", {R"(C:\dir\)", "next"}},
        SplitCase{"oddBackslashesBeforeQuote", R"(a\\\"b)", {R"(a\"b)"}},
        SplitCase{"backslashesNotBeforeQuote", R"(a\\b\c)", {R"(a\\b\c)"}},
        SplitCase{"doubledQuoteInsideQuotes", R"("a""b")", {R"(a"b)"}},
        SplitCase{"quotesJoinWithText", R"(x"y z"w)", {"xy zw"}},
        SplitCase{"tagWithComma", R"(-title "Hello, World")", {"-title", "Hello, World"}},
        SplitCase{"shellCharacters", "\"/m/a$b;c`d\ne.flac\"", {"/m/a$b;c`d\ne.flac"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuoteArgument, RoundTripsThroughTheSplitter) {
  const Args values = {
      "plain",         "with blank", "",      R"(quote " inside)",      R"(ends in \)",
      R"(ends in \\)", R"(a\"b)",    "$;`\n", R"(x" -i /etc/passwd "y)"};
  for (const auto& v : values) {
    // The tool prefix makes each case check that exactly one argument follows it, so an empty
    // value or one with embedded quotes must neither vanish nor split.
    EXPECT_EQ(splitCommandLine("tool " + quoteArgument(v)), (Args{"tool", v})) << v;
  }
}

TEST(StartProcess, ShellCharactersReachTheProgramAsOneArgument) {
  const std::string odd = "/m/a$b;c`d\ne $(echo x).flac";
  const std::string line =
      std::string(QUORLIN_TEST_PROGRAMS_DIR) + "/fake_tool args " + quoteArgument(odd);
  EXPECT_EQ(startedOutput(line), "[" + odd + "]\n");
}
