#include "settings/value_texts.h"

#include <limits>

#include "text/text.h"

namespace volmika {

namespace {

// The text between an opening and a closing bracket that enclose the whole
// of `s` (blanks outside the brackets allowed).
std::optional<std::string> bracketed(std::string_view s, char open, char close) {
  std::string t = trim_ws(s);
  if (t.size() < 2 || t.front() != open || t.back() != close) return std::nullopt;
  return t.substr(1, t.size() - 2);
}

}  // namespace

std::string int_text(int n) { return std::to_string(n); }

std::string bool_text(bool b) { return b ? "True" : "False"; }

std::string pair_text(const IntPair& p) { return "(" + int_text(p.first) + ", " + int_text(p.second) + ")"; }

std::string list_text(const std::vector<int>& list) {
  std::string out = "[";
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) out += ", ";
    out += int_text(list[i]);
  }
  return out + "]";
}

std::string margins_text(const Margins& m) { return "(" + pair_text(m.first) + ", " + pair_text(m.second) + ")"; }

std::optional<int> read_int(std::string_view s) {
  std::optional<long long> n = read_whole(s);
  if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(*n);
}

std::optional<bool> read_bool(std::string_view s) {
  std::string word = trim_ws(s);
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  if (word == "1" || word == "yes" || word == "true" || word == "on") return true;
  if (word == "0" || word == "no" || word == "false" || word == "off") return false;
  return std::nullopt;
}

std::optional<IntPair> read_pair(std::string_view s) {
  std::optional<std::string> inner = bracketed(s, '(', ')');
  if (!inner) return std::nullopt;
  std::vector<std::string> fields = split_on(*inner, ",");
  if (fields.size() != 2) return std::nullopt;
  std::optional<int> x = read_int(fields[0]);
  std::optional<int> y = read_int(fields[1]);
  if (!x || !y) return std::nullopt;
  return IntPair{*x, *y};
}

std::optional<std::vector<int>> read_list(std::string_view s) {
  std::optional<std::string> inner = bracketed(s, '[', ']');
  if (!inner) return std::nullopt;
  std::vector<int> list;
  if (trim_ws(*inner).empty()) return list;
  for (const std::string& field : split_on(*inner, ",")) {
    std::optional<int> n = read_int(field);
    if (!n) return std::nullopt;
    list.push_back(*n);
  }
  return list;
}

std::optional<Margins> read_margins(std::string_view s) {
  std::optional<std::string> inner = bracketed(s, '(', ')');
  if (!inner) return std::nullopt;
  // The first pair ends at the first ")"; a comma and the second pair follow.
  const std::size_t close = inner->find(')');
  if (close == std::string::npos) return std::nullopt;
  std::string rest = trim_ws(std::string_view(*inner).substr(close + 1));
  if (rest.empty() || rest.front() != ',') return std::nullopt;
  std::optional<IntPair> first = read_pair(std::string_view(*inner).substr(0, close + 1));
  std::optional<IntPair> second = read_pair(std::string_view(rest).substr(1));
  if (!first || !second) return std::nullopt;
  return Margins{*first, *second};
}

}  // namespace volmika
