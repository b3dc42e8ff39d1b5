#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "text/text.h"

namespace volmika {
namespace {

const double INF = std::numeric_limits<double>::infinity();

TEST(ReadDouble, AcceptedTexts) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"5", 5.0},
      {"-5", -5.0},
      {"+5", 5.0},
      {"5.", 5.0},
      {"5.5", 5.5},
      {".5", 0.5},
      {"-.5", -0.5},
      {"007", 7.0},
      {"1e3", 1000.0},
      // As a Japanese input method types them.
      {"９０", 90.0},
      {"１２．５", 12.5},
      {"－１", -1.0},
      {"＋５", 5.0},
      {"１ｅ３", 1000.0},
      {"1E3", 1000.0},
      {"1e+3", 1000.0},
      {"1.5e-3", 0.0015},
      {".5e1", 5.0},
      {"5.e1", 50.0},
      {"1_000", 1000.0},
      {"1_000.000_5", 1000.0005},
      {"1e1_0", 1e10},
      {"0_0", 0.0},
      {"  7  ", 7.0},
      {"\t\r\n7\n", 7.0},
      {"\u30007.25\u3000", 7.25},  // ideographic space
      {"\u00a07\u2003", 7.0},      // no-break space, em space
      {"１５", 15.0},              // full-width digits
      {"١٢٣", 123.0},              // Arabic-Indic digits
      {"४२.५", 42.5},              // Devanagari digits
      {"١e٣", 1000.0},
      {"1e400", INF},
      {"-1e400", -INF},
      {"1e-400", 0.0},
      {"inf", INF},
      {"-Infinity", -INF},
      {"+INF", INF},
      {"iNfInItY", INF},
      // Correct rounding: halfway between two doubles goes to even.
      {"9007199254740993", 9007199254740992.0},
      {"2.2250738585072011e-308", 2.225073858507201e-308},
      {"0.1", 0.1},
      {"0.30000000000000004", 0.1 + 0.2},
  };
  for (const auto& c : cases) {
    const std::optional<double> read = read_double(c.text);
    ASSERT_TRUE(read.has_value()) << c.text;
    EXPECT_EQ(*read, c.value) << c.text;
    EXPECT_EQ(std::signbit(*read), std::signbit(c.value)) << c.text;
  }
}

TEST(ReadDouble, NotANumberWords) {
  for (const char* text : {"nan", "NaN", "-nan", "+NAN", " nan\u3000"}) {
    const std::optional<double> read = read_double(text);
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_TRUE(std::isnan(*read)) << text;
  }
}

TEST(ReadDouble, RejectedTexts) {
  const char* const cases[] = {
      "",       " ",        "\u3000",   "\t\n",      "1 000", "1\u30000", "- 1",   "+-1",   "--1",  "++1",
      "_1",     "1_",       "1__0",     "1_.5",      "1._5",  "1_e5",     "1e_5",  "1e5_",  ".",    "-",
      "+",      "e5",       "1e",       "1e+",       "1e-",   ".e1",      "1.5.2", "1,5",   "0x10", "1d3",
      "1f",     "5%",       "infinit",  "infinityy", "in f",  "nana",     "nan1",  "-inf5",
      "１．．５", "－－１",                                // full-width forms follow the same rules
      "½",      "²",        "①",        "一",        "Ⅻ",  // numeric, but not decimal digits
      "1\xff",  "\xef\xbc", "\xc0\xb1",
  };
  for (const char* text : cases) {
    EXPECT_EQ(read_double(text), std::nullopt) << '"' << text << '"';
  }
  EXPECT_EQ(read_double(std::string_view("1\0", 2)), std::nullopt);
}

TEST(ReadDouble, ReadsBackNumberText) {
  std::mt19937_64 random(5);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double x;
    std::memcpy(&x, &bits, sizeof x);
    if (std::isnan(x)) continue;
    const std::optional<double> read = read_double(number_text(x));
    ASSERT_TRUE(read.has_value()) << number_text(x);
    EXPECT_EQ(std::memcmp(&*read, &x, sizeof x), 0) << number_text(x);
  }
}

TEST(AsciiWidth, FullWidthFormsBecomeAscii) {
  const struct {
    const char* text;
    const char* ascii;
  } cases[] = {
      {"０７１０７", "07107"}, {"１２．５", "12.5"},        {"－＋＊／（）", "-+*/()"}, {"ａＺ", "aZ"},
      {"あ１", "あ1"},        {"\u3000１\u3000", "\u30001\u3000"}, {"\xef\xbc", "\xef\xbc"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ascii_width(c.text), c.ascii) << c.text;
}

TEST(ReadWhole, AcceptedTexts) {
  const struct {
    const char* text;
    long long value;
  } cases[] = {
      {"0", 0},
      {"-0", 0},
      {"+42", 42},
      {"-42", -42},
      {"007", 7},
      {" 1_000\u3000", 1000},
      {"１２", 12},
      {"٣", 3},
      {"9223372036854775807", std::numeric_limits<long long>::max()},
      {"-9223372036854775808", std::numeric_limits<long long>::min()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_whole(c.text), c.value) << c.text;
  }
}

TEST(ReadWhole, RejectedTexts) {
  const char* const cases[] = {
      "",
      " ",
      "1.0",
      "1.",
      ".5",
      "1e3",
      "inf",
      "nan",
      "1_",
      "_1",
      "1__0",
      "- 1",
      "1 2",
      "+-1",
      "0x1",
      "１．０",
      "9223372036854775808",
      "-9223372036854775809",
      "99999999999999999999999",
  };
  for (const char* text : cases) {
    EXPECT_EQ(read_whole(text), std::nullopt) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace volmika
