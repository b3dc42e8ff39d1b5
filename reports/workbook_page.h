// How the workbook's sheet prints: A4 landscape, one page wide, no block's
// header rows split from its first row. Excel ignores manual page breaks
// under "fit to pages", so the sheet gets the scale that fits its width
// instead, and the page breaks are placed for that scale.
#pragma once

#include <cstdint>
#include <vector>

namespace volmika {

struct WorkbookPageSetup {
  int scale = 100;           // percent, 10 to 100
  double row_height = 15.0;  // points, every row
  // 0-based rows that start a new page, ascending, none of them row 0.
  std::vector<std::uint32_t> row_breaks;
};

// The printable area of A4 landscape inside the workbook's default margins
// (0.7 in left and right, 0.75 in top and bottom), in points.
constexpr double WORKBOOK_PRINTABLE_WIDTH = (297.0 / 25.4 - 1.4) * 72.0;
constexpr double WORKBOOK_PRINTABLE_HEIGHT = (210.0 / 25.4 - 1.5) * 72.0;
// Rows that stay together at the top of each block: the title, the
// component names, the units and the first food (or the subtotal).
constexpr std::uint32_t WORKBOOK_BLOCK_HEAD_ROWS = 4;
// Excel keeps at most 1023 manual page breaks a sheet.
constexpr std::size_t WORKBOOK_MAX_ROW_BREAKS = 1023;

// `column_widths` in characters as stored in the file; `block_starts` the
// 0-based title rows of the blocks, ascending; `row_count` every row of the
// sheet; `font_size` the cells' font size in points (titles are one larger).
WorkbookPageSetup workbook_page_setup(const std::vector<double>& column_widths,
                                      const std::vector<std::uint32_t>& block_starts, std::uint32_t row_count,
                                      double font_size);

// A column width in characters as the spreadsheet draws it, in points
// (a default font 7 pixels wide, 5 pixels of padding, 96 pixels an inch).
double workbook_column_points(double width);

}  // namespace volmika
