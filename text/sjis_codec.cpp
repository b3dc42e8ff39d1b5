// Shift_JIS in its plain JIS X 0208 form: ASCII, half-width katakana and the
// JIS X 0208 double bytes with their standard mapping (no vendor rows).
#include <cstdint>
#include <unordered_map>

#include "text/jis0208_table.h"
#include "text/text.h"
#include "text/utf8.h"

namespace volmika {

namespace {

constexpr char32_t HALF_WIDTH_KATAKANA_FIRST = 0xFF61;
constexpr char32_t HALF_WIDTH_KATAKANA_LAST = 0xFF9F;
constexpr unsigned char KATAKANA_BYTE_FIRST = 0xA1;
constexpr unsigned char KATAKANA_BYTE_LAST = 0xDF;

bool is_lead_byte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF); }

bool is_trail_byte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Each lead byte covers two JIS rows: trail bytes 0x40 to 0x9E (0x7F
// skipped) the odd row, 0x9F to 0xFC the even row.

// The JIS X 0208 character of a double byte, or 0 when unassigned.
char32_t decode_double_byte(unsigned char lead, unsigned char trail) {
  const int row_pair = lead <= 0x9F ? lead - 0x81 : lead - 0xC1;
  int row, cell;
  if (trail <= 0x9E) {
    row = row_pair * 2 + 1;
    cell = trail - 0x3F - (trail > 0x7F ? 1 : 0);
  } else {
    row = row_pair * 2 + 2;
    cell = trail - 0x9E;
  }
  return JIS0208_TO_UNICODE[(row - 1) * JIS0208_CELLS + (cell - 1)];
}

// The double byte (lead << 8 | trail) of JIS row and cell, both 1-based.
std::uint16_t double_byte_of(int row, int cell) {
  const int row_pair = (row - 1) / 2;
  const int lead = row_pair < 31 ? 0x81 + row_pair : 0xC1 + row_pair;
  int trail;
  if (row % 2 == 1) {
    trail = 0x3F + cell;
    if (trail >= 0x7F) ++trail;
  } else {
    trail = 0x9E + cell;
  }
  return static_cast<std::uint16_t>(lead << 8 | trail);
}

// Double byte of every JIS X 0208 character, built once.
const std::unordered_map<char32_t, std::uint16_t>& double_byte_codes() {
  static const auto codes = [] {
    std::unordered_map<char32_t, std::uint16_t> map;
    for (int row = 1; row <= JIS0208_ROWS; ++row) {
      for (int cell = 1; cell <= JIS0208_CELLS; ++cell) {
        const char32_t code = JIS0208_TO_UNICODE[(row - 1) * JIS0208_CELLS + (cell - 1)];
        if (code != 0) map.emplace(code, double_byte_of(row, cell));
      }
    }
    return map;
  }();
  return codes;
}

// Appends the Shift_JIS bytes of one character; false when it has none.
bool encode_char(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
    return true;
  }
  if (code >= HALF_WIDTH_KATAKANA_FIRST && code <= HALF_WIDTH_KATAKANA_LAST) {
    out += static_cast<char>(KATAKANA_BYTE_FIRST + (code - HALF_WIDTH_KATAKANA_FIRST));
    return true;
  }
  const auto& codes = double_byte_codes();
  const auto found = codes.find(code);
  if (found == codes.end()) return false;
  out += static_cast<char>(found->second >> 8);
  out += static_cast<char>(found->second & 0xFF);
  return true;
}

}  // namespace

std::optional<std::string> sjis_decode(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size() * 3 / 2);
  for (std::size_t pos = 0; pos < bytes.size(); ++pos) {
    const auto b = static_cast<unsigned char>(bytes[pos]);
    if (b < 0x80) {
      utf8 += static_cast<char>(b);
    } else if (b >= KATAKANA_BYTE_FIRST && b <= KATAKANA_BYTE_LAST) {
      append_utf8(utf8, HALF_WIDTH_KATAKANA_FIRST + (b - KATAKANA_BYTE_FIRST));
    } else if (is_lead_byte(b) && pos + 1 < bytes.size() && is_trail_byte(static_cast<unsigned char>(bytes[pos + 1]))) {
      const char32_t code = decode_double_byte(b, static_cast<unsigned char>(bytes[pos + 1]));
      if (code == 0) return std::nullopt;
      append_utf8(utf8, code);
      ++pos;
    } else {
      return std::nullopt;
    }
  }
  return utf8;
}

std::optional<std::string> sjis_encode(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Step step = utf8_step(utf8, pos);
    if (!step.valid || !encode_char(step.code, bytes)) return std::nullopt;
    pos += step.length;
  }
  return bytes;
}

std::optional<std::string> first_unencodable(std::string_view utf8) {
  std::string scratch;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Utf8Step step = utf8_step(utf8, pos);
    if (!step.valid || !encode_char(step.code, scratch)) {
      return std::string(utf8.substr(pos, step.length));
    }
    scratch.clear();
    pos += step.length;
  }
  return std::nullopt;
}

}  // namespace volmika
