#include "text/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace volmika {
namespace {

using Lines = std::vector<std::string>;

TEST(TrimWs, RemovesUnicodeWhiteSpaceAtBothEnds) {
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {
      {"", ""},
      {" \t\r\n", ""},
      {"\u3000", ""},
      {"abc", "abc"},
      {"  a b  ", "a b"},
      {"\u3000献立\u3000", "献立"},
      {"\u00A0x\u0085", "x"},                // no-break space, next line
      {"\u2003x\u2029\v\f", "x"},            // em space, paragraph separator
      {"a\u3000\u3000b", "a\u3000\u3000b"},  // inner blanks stay
      {"\u200Bx\u200B", "\u200Bx\u200B"},    // zero width space is no blank
      {"\xFF ", "\xFF"},                     // an invalid byte is kept
      {" \xE3\x80", "\xE3\x80"},             // so is a cut ideographic space
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trim_ws(c.text), c.trimmed) << '"' << c.text << '"';
  }
}

TEST(SplitLines, AnyLineEndAndNoLineAfterTheLast) {
  const struct {
    const char* text;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r", {"a"}},
      {"a\r\nb\rc", {"a", "b", "c"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\r", {"a", ""}},
      {"\r\n\r\n", {"", ""}},
      {" x \t\ny", {" x \t", "y"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(split_lines(c.text), c.lines) << '"' << c.text << '"';
  }
}

TEST(SplitOn, EveryOccurrence) {
  const struct {
    const char* text;
    const char* sep;
    Lines fields;
  } cases[] = {
      {"", ",", {""}},
      {"a", ",", {"a"}},
      {"a,b", ",", {"a", "b"}},
      {"a,,b", ",", {"a", "", "b"}},
      {",a,", ",", {"", "a", ""}},
      {"1, 2, 3", ", ", {"1", "2", "3"}},
      {"a::b:::c", "::", {"a", "b", ":c"}},
      {"献立\t1\t", "\t", {"献立", "1", ""}},
      {"a,b", "", {"a,b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(split_on(c.text, c.sep), c.fields) << '"' << c.text << "\" at \"" << c.sep << '"';
  }
}

TEST(Lenbyte, EastAsianWidth) {
  const struct {
    const char* text;
    int width;
  } cases[] = {
      {"", 0},         {"abc 1", 5},   {"あいう", 6},  // W
      {"ｱｲｳ", 3},                                      // H
      {"ＡＢ", 4},                                     // F
      {"°α①€", 8},                                     // A counts 2
      {"äñ", 2},                                       // N
      {"한😀", 4},                                      // W outside the kana and kanji
      {"e\u0301", 3},                                  // combining acute accent is A
      {"\xFF", 1},                                     // invalid bytes count one each
      {"\xE3\x81", 2}, {"a\xFFあ", 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lenbyte(c.text), c.width) << c.text;
  }
}

}  // namespace
}  // namespace volmika
