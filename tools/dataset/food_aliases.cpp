#include "tools/dataset/food_aliases.h"

#include <array>
#include <unordered_map>

#include "text/text.h"
#include "tools/dataset/alias_forms.h"

namespace volmika::dataset {

namespace {

constexpr std::string_view IDEOGRAPHIC_SPACE = "\xE3\x80\x80";

bool starts_with(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool ends_with(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

// Bytes of the UTF-8 character starting with `lead`.
std::size_t char_length(char lead) {
  auto b = static_cast<unsigned char>(lead);
  if (b < 0x80) return 1;
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

bool is_label(std::string_view part) {
  static const std::string_view pairs[][2] = {{"＜", "＞"}, {"（", "）"}, {"［", "］"}};
  for (const auto& p : pairs)
    if (part.size() >= p[0].size() + p[1].size() && starts_with(part, p[0]) && ends_with(part, p[1])) return true;
  return false;
}

// The character at `s`'s start if it is one of `set`, else empty.
template <std::size_t N>
std::string_view match_any(std::string_view s, const std::array<std::string_view, N>& set) {
  for (std::string_view m : set)
    if (starts_with(s, m)) return m;
  return {};
}

constexpr std::array<std::string_view, 6> OPENING = {"（", "(", "［", "[", "「", "【"};
constexpr std::array<std::string_view, 6> CLOSING = {"）", ")", "］", "]", "」", "】"};
constexpr std::array<std::string_view, 3> ITEM_SEPARATORS = {"、", "，", "､"};
constexpr std::array<std::string_view, 3> COLONS = {"：", ":", "；"};
constexpr std::array<std::string_view, 2> BLANKS = {" ", IDEOGRAPHIC_SPACE};

// The alias list starting at `s` (just after the marker's colon), up to its end.
std::string_view list_extent(std::string_view s) {
  int depth = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    std::string_view rest = s.substr(i);
    if (rest[0] == '\n' || rest[0] == '\r' || starts_with(rest, "。")) break;
    if (!match_any(rest, OPENING).empty()) {
      ++depth;
    } else if (!match_any(rest, CLOSING).empty()) {
      if (depth == 0) break;
      --depth;
    }
    i += char_length(rest[0]);
  }
  return s.substr(0, i);
}

std::vector<std::string> split_items(std::string_view list) {
  std::vector<std::string> items = {std::string(list)};
  for (std::string_view sep : ITEM_SEPARATORS) {
    std::vector<std::string> finer;
    for (const std::string& item : items)
      for (std::string& piece : split_on(item, sep)) finer.push_back(std::move(piece));
    items = std::move(finer);
  }
  return items;
}

bool holds_colon(std::string_view item) {
  for (std::size_t i = 0; i < item.size(); i += char_length(item[i]))
    if (!match_any(item.substr(i), COLONS).empty()) return true;
  return false;
}

}  // namespace

std::string head_word(std::string_view food_name) {
  std::size_t i = 0;
  while (i < food_name.size()) {
    // Skip blanks, then take the part up to the next blank.
    std::string_view blank = match_any(food_name.substr(i), BLANKS);
    if (!blank.empty()) {
      i += blank.size();
      continue;
    }
    std::size_t start = i;
    while (i < food_name.size() && match_any(food_name.substr(i), BLANKS).empty()) i += char_length(food_name[i]);
    std::string_view part = food_name.substr(start, i - start);
    if (!is_label(part)) return std::string(part);
  }
  return {};
}

std::vector<std::string> note_aliases(std::string_view note) {
  static constexpr std::string_view MARKER = "別名";
  std::vector<std::string> names;
  std::size_t at = 0;
  while ((at = note.find(MARKER, at)) != std::string_view::npos) {
    std::size_t i = at + MARKER.size();
    at = i;
    while (true) {
      std::string_view blank = match_any(note.substr(i), BLANKS);
      if (blank.empty()) break;
      i += blank.size();
    }
    std::string_view colon = match_any(note.substr(i), COLONS);
    if (colon.empty()) continue;  // "別名" in running text, not a list
    for (const std::string& item : split_items(list_extent(note.substr(i + colon.size())))) {
      if (holds_colon(item)) break;
      std::string name = trim_ws(item);
      if (!name.empty()) names.push_back(std::move(name));
    }
  }
  return names;
}

AliasTable collect_aliases(const std::vector<std::string>& food_names, const std::vector<std::string>& notes) {
  AliasTable table;
  std::unordered_map<std::string, std::size_t> line_of;
  std::unordered_map<std::string, bool> dropped;
  auto add = [&](const std::string& alias, int position) {
    if (alias.empty()) return;
    std::string reason;
    if (alias.find(',') != std::string::npos) {
      reason = "holds \",\"";
    } else if (alias.find('/') != std::string::npos) {
      reason = "holds \"/\"";
    } else if (auto bad = first_unencodable(alias)) {
      reason = "\"" + *bad + "\" cannot be written in Shift_JIS";
    }
    if (!reason.empty()) {
      if (!dropped[alias]) table.dropped.push_back({alias, reason});
      dropped[alias] = true;
      return;
    }
    auto [it, fresh] = line_of.try_emplace(alias, table.lines.size());
    if (fresh) table.lines.push_back({alias, {}});
    std::vector<int>& positions = table.lines[it->second].positions;
    // Foods are added in catalogue order, so a repeat can only be the last one.
    if (positions.empty() || positions.back() != position) positions.push_back(position);
  };
  for (std::size_t f = 0; f < food_names.size(); ++f) {
    const int position = static_cast<int>(f) + 1;
    add(head_word(food_names[f]), position);
    if (f < notes.size())
      for (const std::string& alias : note_aliases(notes[f]))
        for (const std::string& form : alias_forms(alias)) add(form, position);
  }
  return table;
}

}  // namespace volmika::dataset
