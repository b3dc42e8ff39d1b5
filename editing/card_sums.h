// The numbers of a card's cells, kept in step with the grid as its cells and
// rows change, so that the total row and the status figures come without
// reading and parsing every cell again. Rows are grid rows: 0 is the total
// row and the last one the trailing blank row; only the rows between count.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editing/card_texts.h"

namespace volmika {

class CardSums {
 public:
  // `summed` as for total_texts(): columns marked false are never added up.
  CardSums(int column_count, std::size_t row_count, std::vector<bool> summed = {});

  std::size_t row_count() const { return rows_.size(); }
  // `count` empty rows now stand at `pos`; the rows from there move down.
  void rows_inserted(std::size_t pos, std::size_t count);
  void rows_erased(std::size_t pos, std::size_t count);
  void cell_set(std::size_t row, int col, std::string_view text);
  // Every cell empty.
  void cleared();

  // Whether the row holds a food number.
  bool is_food(std::size_t row) const { return row < rows_.size() && rows_[row].food; }

  // The total row texts, equal to total_texts() of rows 1 .. n-2. The running
  // sums above the first row changed since the last call are reused, so a
  // food added at the end of the card costs one addition per column.
  std::vector<std::string> total_texts();

  // Counts the food rows of rows 1 .. n-2, in order, into the status figures.
  void add_foods_to(StatusTotals& totals) const;

 private:
  using Values = std::vector<std::optional<double>>;  // columns 2 onward
  struct Row {
    bool food = false;
    Values values;
  };
  void stale_from(std::size_t row);

  std::size_t value_count_;
  std::vector<bool> summed_;
  std::vector<Row> rows_;
  // running_[i]: the column sums over rows 1 .. i; valid below fresh_end_.
  std::vector<Values> running_;
  std::size_t fresh_end_ = 1;
};

}  // namespace volmika
