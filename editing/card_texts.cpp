#include "editing/card_texts.h"

#include <cmath>

#include "text/text.h"

namespace volmika {

std::string weight_text(double grams) { return number_text(grams); }

std::string weight_text(long long grams) { return std::to_string(grams); }

std::vector<std::string> component_texts(const std::vector<double>& values, const std::vector<int>& disp_comp_id) {
  std::vector<std::string> texts;
  texts.reserve(disp_comp_id.size());
  for (int id : disp_comp_id) {
    const double value = values.at(static_cast<std::size_t>(id));
    texts.push_back(std::isnan(value) ? std::string() : number_text(value));
  }
  return texts;
}

void ColumnSum::add(std::string_view cell_text) {
  if (cell_text.empty()) return;
  const std::optional<double> value = read_double(cell_text);
  if (!value) return;
  sum_ = sum_.value_or(0.0) + *value;
}

std::string ColumnSum::text() const { return sum_ ? number_text(*sum_) : std::string(); }

std::vector<std::string> total_texts(const std::vector<std::vector<std::string>>& rows, int column_count) {
  if (column_count <= 2) return {};
  const std::size_t first = 2;
  const std::size_t count = static_cast<std::size_t>(column_count);
  std::vector<ColumnSum> sums(count - first);
  for (const std::vector<std::string>& row : rows) {
    if (row.empty() || row[0].empty()) continue;  // a blank row
    for (std::size_t j = first; j < count && j < row.size(); ++j) sums[j - first].add(row[j]);
  }
  std::vector<std::string> texts;
  texts.reserve(sums.size());
  for (const ColumnSum& sum : sums) texts.push_back(sum.text());
  return texts;
}

void StatusTotals::add_food(std::string_view weight_text) { add_food_grams(read_double(weight_text).value_or(0.0)); }

void StatusTotals::add_food_grams(double grams) {
  ++food_count;
  total_weight += grams;
}

std::string food_count_text(int n) { return "総選択食品数: " + std::to_string(n); }

std::string total_weight_text(double grams) { return "総重量: " + fixed_text(grams, 1) + " g"; }

std::string component_count_text(std::size_t n) { return "表示成分数: " + std::to_string(n); }

}  // namespace volmika
