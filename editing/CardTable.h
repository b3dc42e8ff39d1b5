// The cell store of a card grid. Besides the texts it keeps their numbers
// (for the totals and the status bar) and their widths (for fitting the
// columns) up to date as cells and rows change, whoever changes them, and it
// supplies the attributes that depend on the cells: the centred food number
// and the cursor colouring.
#pragma once

#include <wx/grid.h>

#include <functional>

#include "editing/card_sums.h"
#include "editing/column_widths.h"

class CardTable : public wxGridStringTable {
 public:
  // `summed`: which value columns the total row adds up (summed_columns).
  CardTable(int rows, int cols, std::vector<bool> summed = {});

  // The table of a card grid.
  static CardTable& of(const wxGrid* grid) { return *static_cast<CardTable*>(grid->GetTable()); }

  void SetValue(int row, int col, const wxString& s) override;
  void Clear() override;
  bool InsertRows(size_t pos, size_t numRows) override;
  bool AppendRows(size_t numRows) override;
  bool DeleteRows(size_t pos, size_t numRows) override;

  // The cursor colouring: once on, every cell of rows 1 onward is white with
  // black text except the highlighted one. The highlight stays with its cell
  // when rows are inserted or deleted above it and goes with its row.
  void colouring_set(int row, int col);
  bool colouring_on() const { return colouring_on_; }
  bool highlighted(int row, int col) const { return row == highlight_row_ && col == highlight_col_; }

  volmika::CardSums sums;
  volmika::ColumnWidths widths;
  // The grid keeps the attributes of one cell cached, but the ones given
  // here change with the cells: called whenever they may have changed.
  std::function<void()> attrs_changed = [] {};

 private:
  bool colouring_on_ = false;
  int highlight_row_ = -1;
  int highlight_col_ = -1;
};
