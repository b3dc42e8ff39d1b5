#include "reports/workbook_page.h"

#include <algorithm>
#include <cmath>

namespace volmika {

double workbook_column_points(double width) {
  if (width <= 0) return 0;
  const double pixels = width < 1 ? std::floor(width * 12 + 0.5) : std::floor(width * 7 + 0.5) + 5;
  return pixels * 0.75;
}

WorkbookPageSetup workbook_page_setup(const std::vector<double>& column_widths,
                                      const std::vector<std::uint32_t>& block_starts, std::uint32_t row_count,
                                      double font_size) {
  WorkbookPageSetup setup;
  double width = 0;
  for (double w : column_widths) width += workbook_column_points(w);
  if (width > WORKBOOK_PRINTABLE_WIDTH)
    setup.scale = std::max(10, static_cast<int>(std::floor(100.0 * WORKBOOK_PRINTABLE_WIDTH / width)));
  // Japanese glyphs need about one and a half times the font size; the bold
  // titles are a point larger. Quarter points, as the spreadsheet stores them.
  setup.row_height = std::max(15.0, std::ceil((font_size + 1) * 1.5 * 4) / 4);

  const double page_points = WORKBOOK_PRINTABLE_HEIGHT * 100.0 / setup.scale;
  const std::uint32_t page_rows = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(page_points / setup.row_height));
  std::uint32_t page_start = 0;
  for (std::uint32_t start : block_starts) {
    if (setup.row_breaks.size() == WORKBOOK_MAX_ROW_BREAKS) break;
    while (page_start + page_rows <= start) page_start += page_rows;
    const std::uint32_t head_end = std::min(start + WORKBOOK_BLOCK_HEAD_ROWS, row_count);
    // A block whose head would reach past the page's end starts the next
    // page, unless it already starts one (a head longer than a page stays).
    if (start > page_start && head_end > page_start + page_rows) {
      setup.row_breaks.push_back(start);
      page_start = start;
    }
  }
  return setup;
}

}  // namespace volmika
