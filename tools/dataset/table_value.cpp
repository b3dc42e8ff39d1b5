#include "tools/dataset/table_value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace volmika::dataset {

namespace {

bool strip(std::string_view& s, std::string_view prefix, std::string_view suffix) {
  if (s.size() >= prefix.size() + suffix.size() && s.substr(0, prefix.size()) == prefix &&
      s.substr(s.size() - suffix.size()) == suffix) {
    s = s.substr(prefix.size(), s.size() - prefix.size() - suffix.size());
    return true;
  }
  return false;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// digits, or digits "." digits
bool is_plain_decimal(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && is_digit(s[i])) ++i;
  if (i == 0) return false;
  if (i == s.size()) return true;
  if (s[i] != '.') return false;
  std::size_t j = i + 1;
  while (j < s.size() && is_digit(s[j])) ++j;
  return j > i + 1 && j == s.size();
}

}  // namespace

std::optional<TableValue> table_value(std::string_view text) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  if (text == "-" || text == "*") return TableValue{nan};
  std::string_view s = text;
  strip(s, "", "\xE2\x80\xA0");                                       // †
  if (!strip(s, "(", ")")) strip(s, "\xEF\xBC\x88", "\xEF\xBC\x89");  // （ ）
  if (s == "Tr") return TableValue{0.0f};
  bool negative = s.size() > 1 && s[0] == '-';
  if (negative) s.remove_prefix(1);
  if (!is_plain_decimal(s)) return std::nullopt;
  float value = 0.0f;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return TableValue{value, negative};
}

}  // namespace volmika::dataset
