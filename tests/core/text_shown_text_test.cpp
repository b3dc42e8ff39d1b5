#include "text/text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace volmika {
namespace {

struct ShownCase {
  const char* name;
  std::string input;
  std::size_t max_chars;
  std::string shown;
};

void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.name; }

class ShownText : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownText, IsReadableValidAndShort) {
  const ShownCase& c = GetParam();
  const std::string shown = shown_text(c.input, c.max_chars);
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(shown.find('\0'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownText,
    ::testing::Values(ShownCase{"PlainTextUnchanged", "献立1 a,b", 60, "献立1 a,b"}, ShownCase{"Empty", "", 60, ""},
                      ShownCase{"NulDoesNotEndTheText", std::string("a\0b", 3), 60, "a\\x00b"},
                      ShownCase{"ControlCharactersEscaped", "\t\x1F\x7F", 60, "\\x09\\x1F\\x7F"},
                      ShownCase{"InvalidBytesReplaced", "a\xFF\xC3(\xED\xA0\x80", 60,
                                "a\uFFFD\uFFFD(\uFFFD\uFFFD\uFFFD"},
                      ShownCase{"TruncatedCharacterAtTheEnd", "あ\xE3\x81", 60, "あ\uFFFD\uFFFD"},
                      ShownCase{"ExactlyTheLimitIsKept", "あいう", 3, "あいう"},
                      ShownCase{"LongerIsCutByCharacters", "あいうえ", 3, "あいう…"},
                      ShownCase{"EscapeCountsAsOneCharacter", std::string("\0\0\0", 3), 2, "\\x00\\x00…"},
                      ShownCase{"HugeTextUsesTheDefaultLimit", std::string(3000, 'x'), QUOTE_MAX_CHARS,
                                std::string(QUOTE_MAX_CHARS, 'x') + "…"}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

TEST(ShownText, DefaultLimitApplies) { EXPECT_EQ(shown_text(std::string(5'000'000, 'y')).size(), QUOTE_MAX_CHARS + 3); }

}  // namespace
}  // namespace volmika
