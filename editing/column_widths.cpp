#include "editing/column_widths.h"

#include <algorithm>

namespace volmika {

ColumnWidths::ColumnWidths(int column_count, std::size_t row_count)
    : widths_(row_count, std::vector<int>(static_cast<std::size_t>(std::max(column_count, 0)), 0)),
      counts_(static_cast<std::size_t>(std::max(column_count, 0))) {}

void ColumnWidths::forget(std::size_t row, int col) {
  int& width = widths_[row][static_cast<std::size_t>(col)];
  if (width > 0) {
    std::map<int, int>& counts = counts_[static_cast<std::size_t>(col)];
    auto it = counts.find(width);
    if (it != counts.end() && --it->second == 0) counts.erase(it);
  }
  width = 0;
}

void ColumnWidths::rows_inserted(std::size_t pos, std::size_t count) {
  pos = std::min(pos, widths_.size());
  widths_.insert(widths_.begin() + pos, count, std::vector<int>(counts_.size(), 0));
  // Rows are mostly added at the end, where no pending row has to move.
  auto first = std::lower_bound(pending_rows_.begin(), pending_rows_.end(), pos);
  for (auto it = first; it != pending_rows_.end(); ++it) *it += count;
}

void ColumnWidths::rows_erased(std::size_t pos, std::size_t count) {
  if (pos >= widths_.size()) return;
  count = std::min(count, widths_.size() - pos);
  for (std::size_t row = pos; row < pos + count; ++row)
    for (int col = 0; col < static_cast<int>(counts_.size()); ++col) forget(row, col);
  widths_.erase(widths_.begin() + pos, widths_.begin() + pos + count);
  auto first = std::lower_bound(pending_rows_.begin(), pending_rows_.end(), pos);
  auto last = std::lower_bound(first, pending_rows_.end(), pos + count);
  for (auto it = last; it != pending_rows_.end(); ++it) *it -= count;
  pending_rows_.erase(first, last);
}

void ColumnWidths::cell_changed(std::size_t row, int col, bool empty) {
  if (row >= widths_.size() || col < 0 || col >= static_cast<int>(counts_.size())) return;
  forget(row, col);
  if (empty) return;
  widths_[row][static_cast<std::size_t>(col)] = UNMEASURED;
  auto it = std::lower_bound(pending_rows_.begin(), pending_rows_.end(), row);
  if (it == pending_rows_.end() || *it != row) pending_rows_.insert(it, row);
}

void ColumnWidths::cleared() {
  for (std::vector<int>& row : widths_) std::fill(row.begin(), row.end(), 0);
  for (std::map<int, int>& counts : counts_) counts.clear();
  pending_rows_.clear();
}

void ColumnWidths::measure(const std::function<int(std::size_t row, int col)>& width_of) {
  for (std::size_t row : pending_rows_) {
    std::vector<int>& widths = widths_[row];
    for (std::size_t col = 0; col < widths.size(); ++col) {
      if (widths[col] != UNMEASURED) continue;
      const int width = std::max(0, width_of(row, static_cast<int>(col)));
      widths[col] = width;
      if (width > 0) ++counts_[col][width];
    }
  }
  pending_rows_.clear();
}

int ColumnWidths::widest(int col) const {
  if (col < 0 || col >= static_cast<int>(counts_.size())) return 0;
  const std::map<int, int>& counts = counts_[static_cast<std::size_t>(col)];
  return counts.empty() ? 0 : counts.rbegin()->first;
}

}  // namespace volmika
