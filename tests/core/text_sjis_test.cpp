#include <gtest/gtest.h>

#include <set>
#include <string>

#include "text/text.h"

namespace volmika {
namespace {

std::string byte_pair(int lead, int trail) { return {static_cast<char>(lead), static_cast<char>(trail)}; }

TEST(Sjis, SingleBytes) {
  for (int b = 0; b < 0x80; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(sjis_decode(byte), byte) << b;
    EXPECT_EQ(sjis_encode(byte), byte) << b;
  }
  EXPECT_EQ(sjis_decode("\xA1"), "｡");  // U+FF61
  EXPECT_EQ(sjis_decode("\xB1"), "ｱ");
  EXPECT_EQ(sjis_decode("\xDF"), "ﾟ");  // U+FF9F
  int katakana = 0;
  for (int b = 0xA1; b <= 0xDF; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::optional<std::string> text = sjis_decode(byte);
    ASSERT_TRUE(text.has_value()) << b;
    EXPECT_EQ(sjis_encode(*text), byte) << b;
    ++katakana;
  }
  EXPECT_EQ(katakana, 63);
}

// Every double byte: the assigned ones decode to one character each, all
// different, that encodes back to the same two bytes; the rest do not decode.
TEST(Sjis, WholeDoubleByteRepertoireRoundTrips) {
  int assigned = 0;
  std::set<std::string> characters;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    for (int trail = 0x00; trail <= 0xFF; ++trail) {
      const std::string bytes = byte_pair(lead, trail);
      const std::optional<std::string> text = sjis_decode(bytes);
      if (!text) continue;
      const bool double_byte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEA);
      if (!double_byte) continue;  // a katakana byte and an ASCII byte
      ++assigned;
      EXPECT_TRUE((trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC)) << lead << " " << trail;
      // One BMP character outside ASCII: three UTF-8 bytes, or two below
      // U+0800 (the Latin-1, Greek and Cyrillic ones).
      EXPECT_GE(text->size(), 2u);
      EXPECT_LE(text->size(), 3u);
      EXPECT_EQ(first_unencodable(*text), std::nullopt);
      EXPECT_EQ(sjis_encode(*text), bytes) << lead << " " << trail;
      characters.insert(*text);
    }
  }
  EXPECT_EQ(assigned, 6879);
  EXPECT_EQ(characters.size(), 6879u);
}

TEST(Sjis, StandardMappingPoints) {
  const struct {
    const char* bytes;
    const char* text;
  } cases[] = {
      {"\x5C", "\\"},          // backslash, not yen
      {"\x7E", "~"},           // tilde, not overline
      {"\x81\x5C", "\u2015"},  // horizontal bar
      {"\x81\x5F", "\uFF3C"},  // full-width reverse solidus
      {"\x81\x60", "\u301C"},  // wave dash
      {"\x81\x61", "\u2016"},  // double vertical line
      {"\x81\x7C", "\u2212"},  // minus sign
      {"\x81\x91", "\u00A2"},  // cent
      {"\x81\x92", "\u00A3"},  // pound
      {"\x81\xCA", "\u00AC"},  // not sign
      {"\x81\x8F", "\uFFE5"},  // full-width yen
      {"\x81\x40", "\u3000"},  // ideographic space
      {"\x82\xA0", "あ"},
      {"\x88\x9F", "亜"},  // first kanji
      {"\xEA\xA4", "熙"},  // last assigned code
      {"VOLMIKA10\t\x8C\xA3\x97\xA7\r\n", "VOLMIKA10\t献立\r\n"},
      {"\xB6\xDE\x82\xA9 1,2", "ｶﾞか 1,2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sjis_decode(c.bytes), c.text) << c.text;
    EXPECT_EQ(sjis_encode(c.text), c.bytes) << c.text;
  }
}

TEST(Sjis, DecodeFailures) {
  const char* const cases[] = {
      "\x80",     "\xA0",     "\xFD",     "\xFF",     "\xEB\x40", "\xEF\x40", "\xF0\x40",
      "\x87\x40",                                                  // NEC row 13
      "\xED\x40",                                                  // NEC-selected IBM extensions
      "\xFA\x40",                                                  // IBM extensions
      "\x81",                                                      // lone lead byte at the end
      "abc\x88",  "\x81\x3F", "\x81\x7F", "\x81\xFD", "\x81\x20",  // bad trail bytes
      "\x81\xAD", "\x84\xBF", "\x88\x9E",                          // unassigned codes
      "\xEA\xA5",                                                  // after the last code
  };
  for (const char* bytes : cases) {
    EXPECT_EQ(sjis_decode(bytes), std::nullopt) << bytes;
  }
  EXPECT_EQ(sjis_decode(""), "");
}

TEST(Sjis, EncodeFailuresAndFirstUnencodable) {
  const struct {
    const char* text;
    const char* first;
  } cases[] = {
      {"\uFF5E", "\uFF5E"},  // full-width tilde (vendor wave dash)
      {"a①b", "①"},
      {"x\u2014", "\u2014"},  // em dash
      {"\u2225", "\u2225"},   // parallel to (vendor double bar)
      {"\uFF0D", "\uFF0D"},   // full-width hyphen-minus
      {"\u00A5", "\u00A5"},   // yen sign: 0x5C is the backslash
      {"\u203E", "\u203E"},   // overline: 0x7E is the tilde
      {"\u00A6", "\u00A6"},
      {"献立😀ｱ", "😀"},
      {"ok\xFFz", "\xFF"},  // invalid UTF-8 bytes, one at a time
      {"\xE3\x81", "\xE3"},
      {"a\xC0\xAF", "\xC0"},         // overlong slash
      {"\xED\xA0\x80", "\xED"},      // surrogate
      {"\xF4\x90\x80\x80", "\xF4"},  // above U+10FFFF
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sjis_encode(c.text), std::nullopt) << c.text;
    EXPECT_EQ(first_unencodable(c.text), c.first) << c.text;
  }
  for (const char* text : {"", "abc", "献立 ｶﾞ\\~\u2212\u301C"}) {
    EXPECT_EQ(first_unencodable(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace volmika
