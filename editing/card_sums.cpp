#include "editing/card_sums.h"

#include <algorithm>
#include <utility>

#include "text/text.h"

namespace volmika {

CardSums::CardSums(int column_count, std::size_t row_count, std::vector<bool> summed)
    : value_count_(column_count > 2 ? static_cast<std::size_t>(column_count - 2) : 0),
      summed_(std::move(summed)),
      rows_(row_count, Row{false, Values(value_count_)}),
      running_(row_count, Values(value_count_)) {}

void CardSums::stale_from(std::size_t row) { fresh_end_ = std::max<std::size_t>(1, std::min(fresh_end_, row)); }

void CardSums::rows_inserted(std::size_t pos, std::size_t count) {
  pos = std::min(pos, rows_.size());
  rows_.insert(rows_.begin() + pos, count, Row{false, Values(value_count_)});
  running_.insert(running_.begin() + pos, count, Values(value_count_));
  stale_from(pos);
}

void CardSums::rows_erased(std::size_t pos, std::size_t count) {
  if (pos >= rows_.size()) return;
  count = std::min(count, rows_.size() - pos);
  rows_.erase(rows_.begin() + pos, rows_.begin() + pos + count);
  running_.erase(running_.begin() + pos, running_.begin() + pos + count);
  stale_from(pos);
}

void CardSums::cell_set(std::size_t row, int col, std::string_view text) {
  if (row >= rows_.size() || col < 0 || col == 1) return;
  Row& r = rows_[row];
  if (col == 0) {
    r.food = !text.empty();
  } else {
    const std::size_t k = static_cast<std::size_t>(col - 2);
    if (k >= value_count_) return;
    // Like the total row: empty texts and texts that are no number add nothing.
    const bool summed = k >= summed_.size() || summed_[k];
    r.values[k] = (text.empty() || !summed) ? std::nullopt : read_double(text);
  }
  stale_from(row);
}

void CardSums::cleared() {
  for (Row& r : rows_) r = Row{false, Values(value_count_)};
  stale_from(0);
}

std::vector<std::string> CardSums::total_texts() {
  std::vector<std::string> texts(value_count_);
  if (rows_.size() <= 2) return texts;
  const std::size_t last = rows_.size() - 2;
  for (std::size_t i = fresh_end_; i <= last; ++i) {
    Values& sums = running_[i];
    if (i == 1)
      std::fill(sums.begin(), sums.end(), std::nullopt);
    else
      sums = running_[i - 1];
    if (!rows_[i].food) continue;
    for (std::size_t k = 0; k < value_count_; ++k) {
      // An empty sum becomes 0.0 plus the value, added top to bottom.
      if (rows_[i].values[k]) sums[k] = sums[k].value_or(0.0) + *rows_[i].values[k];
    }
  }
  fresh_end_ = std::max(fresh_end_, last + 1);
  const Values& sums = running_[last];
  for (std::size_t k = 0; k < value_count_; ++k)
    if (sums[k]) texts[k] = computed_text(*sums[k]);
  return texts;
}

void CardSums::add_foods_to(StatusTotals& totals) const {
  if (rows_.size() <= 2) return;
  for (std::size_t i = 1; i + 1 < rows_.size(); ++i) {
    if (!rows_[i].food) continue;
    const std::optional<double> weight = value_count_ > 0 ? rows_[i].values[0] : std::nullopt;
    totals.add_food_grams(weight.value_or(0.0));
  }
}

}  // namespace volmika
