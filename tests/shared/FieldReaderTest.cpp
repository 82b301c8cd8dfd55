/*
 * Tests shared::readFields, which splits a text into string fields. Commas and CR, LF or CRLF line
 * ends separate fields. Blanks before a field are dropped. Double quotes may wrap a field, and the
 * quoted part can then hold separators.
 */
#include "shared/FieldReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FieldCase {
  std::string text;
  std::vector<std::string> expected;
};

// Lets gtest show a failing case's text with its CR, tab and LF escaped, so line ends are visible.
// The expected fields are left out.
void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << '"';
  for (char ch : c.text) {
    if (ch == '\r') {
      *os << "\\r";
    } else if (ch == '\t') {
      *os << "\\t";
    } else if (ch == '\n') {
      *os << "\\n";
    } else {
      *os << ch;
    }
  }
  *os << '"';
}

class FieldReaderTest : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldReaderTest, SplitsTheTextIntoFields) {
  EXPECT_EQ(shared::readFields(GetParam().text), GetParam().expected);
}

using V = std::vector<std::string>;

// No name generator is given, so gtest numbers the cases. "\"ab\"cd,e" shows that text after a
// closing quote, up to the next separator, is dropped. "\"open" shows that an unclosed quote still
// yields its content. "a\"b" shows that a quote inside an unquoted field is kept. "1\r\n   " gives
// one field while "   \r\n" gives two: an all-blank tail with no line end adds no field.
INSTANTIATE_TEST_SUITE_P(
    Texts, FieldReaderTest,
    testing::Values(
        FieldCase{"", V{}}, FieldCase{"1", V{"1"}}, FieldCase{"1\r\n", V{"1"}},
        FieldCase{"0\r\n1\r\n90\r\n45\r\n", V{"0", "1", "90", "45"}},
        // Commas and every kind of line end separate.
        FieldCase{"1,2\r\n3\r\n", V{"1", "2", "3"}},
        FieldCase{"1\n2\r3\r\n4", V{"1", "2", "3", "4"}}, FieldCase{"1,,2", V{"1", "", "2"}},
        FieldCase{"1,\r\n2", V{"1", "", "2"}},
        // Empty lines are empty fields; blanks before a field are skipped, blanks after it kept.
        FieldCase{"\r\n\r\n", V{"", ""}}, FieldCase{"1\r\n\r\n2\r\n", V{"1", "", "2"}},
        FieldCase{"  7  \r\n", V{"7  "}}, FieldCase{"\t 1 , 2\r\n", V{"1 ", "2"}},
        FieldCase{"   \r\n", V{""}}, FieldCase{"1\r\n   ", V{"1"}},
        // Quoted fields lose their quotes and may hold commas and line ends.
        FieldCase{"\"1\"\r\n\"2\"\r\n", V{"1", "2"}}, FieldCase{"\"a,b\"\r\n", V{"a,b"}},
        FieldCase{"\"/home/me/my music\"\r\n\"3\"\r\n", V{"/home/me/my music", "3"}},
        FieldCase{"\"\"\r\n", V{""}}, FieldCase{"  \"q\" , x", V{"q", "x"}},
        FieldCase{"\"ab\"cd,e", V{"ab", "e"}},
        FieldCase{"\"two\r\nlines\"\r\n2", V{"two\r\nlines", "2"}}, FieldCase{"\"open", V{"open"}},
        FieldCase{"a\"b\r\n", V{"a\"b"}}));

}  // namespace
