#include "editing/clipboard_text.h"

#include <algorithm>
#include <unordered_map>

#include "menufile/menu_limits.h"
#include "text/text.h"

namespace volmika {

std::string copy_text(const std::vector<std::vector<std::string>>& block) {
  std::string text;
  for (const auto& row : block) {
    for (const std::string& cell : row) {
      text += cell;
      text += '\t';
    }
    text += '\n';
  }
  return text;
}

bool pasted_weight(std::string_view field, double* grams) {
  // A weight of 0, below 0, inf, nan or beyond any real menu would poison every total it enters.
  std::optional<double> value = read_double(field);
  if (!value || !weight_in_range(*value) || !(*value > 0.0)) return false;
  *grams = *value;
  return true;
}

namespace {

// Why the rows of `trimmed` (a text already trimmed at both ends, as
// paste_rows reads it: one row a line) cannot go into a card of
// `rows_in_card` rows. Counting line feeds bounds them without building them.
std::optional<std::string> rows_refusal(std::string_view trimmed, std::size_t rows_in_card) {
  if (trimmed.empty()) return std::nullopt;
  std::size_t lines = 1;
  for (char c : trimmed) lines += c == '\n';
  if (lines > max_rows_per_card)
    return "貼り付ける文字列が" + std::to_string(lines) + "行あります。一度に貼り付けられるのは" +
           std::to_string(max_rows_per_card) + "行までです。";
  if (lines > max_rows_per_card - std::min(rows_in_card, max_rows_per_card))
    return "貼り付ける文字列が" + std::to_string(lines) + "行あり、献立カードの" + std::to_string(rows_in_card) +
           "行と合わせると" + std::to_string(lines + rows_in_card) + "行になります。一つの献立カードに入れられるのは" +
           std::to_string(max_rows_per_card) + "行までです。";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> paste_refusal(std::string_view text, std::size_t rows_in_card) {
  if (text.size() > max_paste_bytes) return paste_too_large_message(text.size());
  return rows_refusal(trim_ws(text), rows_in_card);
}

std::vector<PastedRow> paste_rows(std::string_view text, const std::vector<std::string>& foodid) {
  // The first position of each food number, as food_index finds it.
  std::unordered_map<std::string_view, int> index_of;
  index_of.reserve(foodid.size());
  for (size_t i = 0; i < foodid.size(); ++i) index_of.emplace(foodid[i], static_cast<int>(i));

  std::vector<PastedRow> rows;
  if (text.size() > max_paste_bytes) return rows;
  const std::string trimmed = trim_ws(text);
  // A text of blanks alone is an empty clipboard: it pastes nothing; a
  // refused one pastes nothing either.
  if (trimmed.empty() || rows_refusal(trimmed, 0)) return rows;
  for (const std::string& raw_line : split_on(trimmed, "\n")) {
    const std::string line = trim_ws(raw_line);
    if (rows.size() == max_rows_per_card) break;
    if (line.empty()) {
      rows.push_back(PastedRow{});
      continue;
    }
    const std::vector<std::string> fields = split_on(line, "\t");
    auto found = index_of.find(ascii_width(fields[0]));
    if (found == index_of.end()) continue;
    PastedRow row;
    row.is_food = true;
    row.food_index = found->second;
    row.weight = 100.0;
    for (size_t f = 1; f < fields.size(); ++f) {
      if (pasted_weight(fields[f], &row.weight)) break;
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace volmika
