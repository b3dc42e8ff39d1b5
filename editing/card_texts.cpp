#include "editing/card_texts.h"

#include <cmath>
#include <map>
#include <set>

#include "fooddata/nutrient_record.h"
#include "text/text.h"

namespace volmika {

std::string weight_text(double grams) { return number_text(grams); }

std::string weight_text(long long grams) { return std::to_string(grams); }

std::vector<std::string> component_texts(const std::vector<double>& values, const std::vector<int>& disp_comp_id) {
  std::vector<std::string> texts;
  texts.reserve(disp_comp_id.size());
  for (int id : disp_comp_id) {
    const double value = values.at(static_cast<std::size_t>(id));
    texts.push_back(std::isnan(value) ? std::string() : computed_text(value));
  }
  return texts;
}

void ColumnSum::add(std::string_view cell_text) {
  if (cell_text.empty()) return;
  const std::optional<double> value = read_double(cell_text);
  if (!value) return;
  sum_ = sum_.value_or(0.0) + *value;
}

std::string ColumnSum::text() const { return sum_ ? computed_text(*sum_) : std::string(); }

std::vector<std::string> component_headers(const std::vector<ComponentRow>& comp_info,
                                           const std::vector<int>& disp_comp_id) {
  // The components shown under each name; one shown twice is still one.
  std::map<std::string, std::set<int>> uses;
  for (int id : disp_comp_id) uses[comp_info.at(static_cast<std::size_t>(id)).name].insert(id);
  std::vector<std::string> headers;
  headers.reserve(disp_comp_id.size());
  for (int id : disp_comp_id) {
    const ComponentRow& comp = comp_info.at(static_cast<std::size_t>(id));
    headers.push_back(uses[comp.name].size() > 1 ? comp.name + "(" + comp.unit + ")" : comp.name);
  }
  return headers;
}

std::vector<bool> summed_columns(const std::vector<int>& disp_comp_id) {
  std::vector<bool> summed{true};  // the weight
  for (int id : disp_comp_id) summed.push_back(id != REFUSE_RATE_COMPONENT);
  return summed;
}

std::vector<std::string> total_texts(const std::vector<std::vector<std::string>>& rows, int column_count,
                                     const std::vector<bool>& summed) {
  if (column_count <= 2) return {};
  const std::size_t first = 2;
  const std::size_t count = static_cast<std::size_t>(column_count);
  std::vector<ColumnSum> sums(count - first);
  for (const std::vector<std::string>& row : rows) {
    if (row.empty() || row[0].empty()) continue;  // a blank row
    for (std::size_t j = first; j < count && j < row.size(); ++j)
      if (j - first >= summed.size() || summed[j - first]) sums[j - first].add(row[j]);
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

std::string unreadable_weight_text(std::string_view typed) {
  return "使用重量 " + shown_text(typed) + " は数値として読めません。";
}

std::string food_count_text(int n) { return "総選択食品数: " + std::to_string(n); }

std::string total_weight_text(double grams) { return "総重量: " + rounded_text(grams, 1) + " g"; }

std::string component_count_text(std::size_t n) { return "表示成分数: " + std::to_string(n); }

}  // namespace volmika
