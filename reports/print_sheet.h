// The print sheet: the report blocks of the calculation window laid out as
// the rows of a printed page, with the final text, alignment and font of
// every cell and the list of rules. The window puts it on a hidden grid whose
// column widths and row heights the printout scales and paginates.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "reports/report_files.h"

namespace volmika {

// The horizontal alignment of a sheet cell (always vertically centred). An
// empty cell has none and keeps the sheet's default (right).
enum class SheetAlign { none, left, centre, right };

struct SheetCell {
  std::string text;
  SheetAlign align = SheetAlign::none;
};

struct PrintSheet {
  int column_count = 0;
  // Every row holds `column_count` cells.
  std::vector<std::vector<SheetCell>> rows;
  // The rows whose column 0 is a block title (bold, one point larger). The
  // sheet's columns are sized before these texts are written, so a long
  // title runs on across its row instead of widening column 0.
  std::vector<int> title_rows;
  // Rules along the top edge of a row: (row, 0) across the printable width,
  // (row, 2) from the row's first non-empty cell to the right margin.
  std::vector<std::pair<int, int>> line_p;
};

// The sheet of the request's mode: per card one block of n + 3 rows per
// included card (n the card grid's rows), per group one block of m + 5 rows
// per group holding m merged foods, then one grand total row. `labels` are
// the card grids' column labels (displayed components + 3). Numbers are
// written with 1 decimal for weights and each component's precision; a
// missing value stays empty. Throws RecordError in per-group mode when a
// nutrient record cannot be read.
PrintSheet print_sheet(const ReportRequest& request, const std::vector<std::string>& labels);

}  // namespace volmika
