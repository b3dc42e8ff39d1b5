// The text widths of a card's cells per column, kept in step with the grid as
// its cells and rows change, so that a column is fitted by measuring only the
// cells that changed. Measuring needs a window, so the caller measures the
// cells that wait for it; an empty cell is 0 wide and needs no measuring.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <vector>

namespace volmika {

class ColumnWidths {
 public:
  ColumnWidths(int column_count, std::size_t row_count);

  std::size_t row_count() const { return widths_.size(); }
  // `count` empty rows now stand at `pos`; the rows from there move down.
  void rows_inserted(std::size_t pos, std::size_t count);
  void rows_erased(std::size_t pos, std::size_t count);
  // The text of a cell changed; `empty` when it is empty now.
  void cell_changed(std::size_t row, int col, bool empty);
  // Every cell empty.
  void cleared();

  bool measuring_due() const { return !pending_rows_.empty(); }
  // Measures every changed cell with `width_of(row, col)`.
  void measure(const std::function<int(std::size_t row, int col)>& width_of);
  // The widest measured cell of a column; 0 when every cell is empty.
  int widest(int col) const;

 private:
  static constexpr int UNMEASURED = -1;
  void forget(std::size_t row, int col);

  std::vector<std::vector<int>> widths_;    // per row and column
  std::vector<std::map<int, int>> counts_;  // per column: width -> cells that wide
  std::vector<std::size_t> pending_rows_;   // rows with unmeasured cells, ascending
};

}  // namespace volmika
