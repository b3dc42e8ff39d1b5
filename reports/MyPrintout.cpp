#include "reports/MyPrintout.h"

#include <algorithm>
#include <cmath>

#include <wx/dcprint.h>

#include "platform/PrinterOrigin.h"
#include "reports/print_pagination.h"

namespace {
// Nearest integer, ties to even.
int rounded(double x) { return static_cast<int>(std::nearbyint(x)); }
int truncated(double x) { return static_cast<int>(x); }
}  // namespace

MyPrintout::MyPrintout(const volmika::Margins& margins, wxGrid* grid, std::vector<std::pair<int, int>> line_p,
                       const wxString& title)
    : wxPrintout(title), grid(grid), line_p(std::move(line_p)), margins(margins) {}

bool MyPrintout::HasPage(int page) { return page <= numPages; }

void MyPrintout::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
  // The framework refuses a document without pages; a printout whose margins
  // leave no room offers one empty page and then refuses to begin.
  const int last = std::max(numPages, 1);
  *minPage = 1;
  *maxPage = last;
  *selPageFrom = 1;
  *selPageTo = last;
}

bool MyPrintout::CalculateScale(wxDC& dc) {
  int ppi_printer = 0, ppi_printer_y = 0, ppi_screen = 0, ppi_screen_y = 0;
  GetPPIPrinter(&ppi_printer, &ppi_printer_y);
  GetPPIScreen(&ppi_screen, &ppi_screen_y);
  int page_width = 0, page_height = 0;
  GetPageSizePixels(&page_width, &page_height);
  const std::optional<volmika::PrintScale> scale =
      volmika::print_scale(ppi_printer, ppi_screen, page_width, dc.GetSize().GetWidth());
  if (!scale) return false;
  dc.SetUserScale(scale->user_scale, scale->user_scale);
  logUnitsMM = scale->log_units_mm;
  return true;
}

bool MyPrintout::CalculateLayout(wxDC& dc) {
  const wxSize size = dc.GetSize();
  int sheet_width = 0;
  for (int col = 0; col < grid->GetNumberCols(); ++col) sheet_width += grid->GetColSize(col);
  const std::optional<volmika::PrintLayout> layout =
      volmika::print_layout(dc.DeviceToLogicalXRel(size.GetWidth()), dc.DeviceToLogicalYRel(size.GetHeight()),
                            logUnitsMM, margins, sheet_width);
  if (!layout) return false;
  x1 = layout->x1;
  y1 = layout->y1;
  x2 = layout->x2;
  y2 = layout->y2;
  pageWidth = layout->page_width;
  pageHeight = layout->page_height;
  ratio = layout->ratio;
  return true;
}

void MyPrintout::OnPreparePrinting() {
  page_end.clear();
  numPages = 0;
  wxDC* dc = GetDC();
  no_room = !dc || !CalculateScale(*dc) || !CalculateLayout(*dc);
  if (no_room) return;
  std::vector<int> heights;
  for (int row = 0; row < grid->GetNumberRows(); ++row) heights.push_back(grid->GetRowSize(row));
  // The rows are drawn from the top margin rounded to a whole unit.
  page_end = volmika::page_ends(heights, ratio, y2 - rounded(y1));
  numPages = static_cast<int>(page_end.size());
  appendix_page_ = 0;
  if (appendix.draw) {
    const auto [first, last] = volmika::page_rows(page_end, numPages);
    int used = 0;
    for (int row = first; row < last; ++row) used += volmika::drawn_row_height(heights[row], ratio);
    // Below the last row when it fits, else on a page of its own.
    if (numPages == 0 || used + appendix_unit() + appendix.height(appendix_unit()) > y2 - rounded(y1)) ++numPages;
    appendix_page_ = numPages;
  }
}

int MyPrintout::appendix_unit() const {
  return std::max(1, volmika::drawn_row_height(grid->GetDefaultRowSize(), ratio));
}

void MyPrintout::appendix_draw(wxDC& dc, int y) {
  const int unit = appendix_unit();
  const wxFont font = grid->GetDefaultCellFont();
  dc.SetFont(wxFont(wxFontInfo(std::max(1, rounded(font.GetPointSize() * ratio)))
                        .Family(font.GetFamily())
                        .FaceName(font.GetFaceName())));
  const int left = rounded(x1);
  appendix.draw(dc, wxRect(left, y + unit, truncated(x2) - left, appendix.height(unit)), unit);
}

bool MyPrintout::OnBeginDocument(int startPage, int endPage) {
  if (no_room) return false;
  return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool MyPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (!dc || !CalculateScale(*dc) || !CalculateLayout(*dc)) return false;
  // The sheet is placed from the paper's corner; the printer's own origin
  // may stand elsewhere (the preview draws on a plain bitmap). The type is
  // asked before any cast: wxDynamicCast casts the preview's memory DC down
  // to a printer DC first, which is undefined.
  if (dc->IsKindOf(wxCLASSINFO(wxPrinterDC)))
    volmika::align_origin_with_paper(static_cast<cairo_t*>(dc->GetHandle()));
  dc->SetPen(wxPen(*wxBLACK, 1));
  const auto [first, last] = volmika::page_rows(page_end, page);
  int y = rounded(y1);
  for (int row = first; row < last; ++row) {
    const auto mark = std::find_if(line_p.begin(), line_p.end(), [row](const auto& m) { return m.first == row; });
    int x = rounded(x1);
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
      const int w = grid->GetColSize(col);
      const int h = grid->GetRowSize(row);
      const wxString text = grid->GetCellValue(row, col);
      if (text.empty()) {
        x += rounded(w * ratio);
        continue;
      }
      const wxFont cell_font = grid->GetCellFont(row, col);
      // A tiny ratio must still give a font that exists.
      const int point_size = std::max(1, rounded(cell_font.GetPointSize() * ratio));
      dc->SetFont(wxFont(wxFontInfo(point_size)
                             .Family(cell_font.GetFamily())
                             .Style(cell_font.GetStyle())
                             .Weight(cell_font.GetWeight())
                             .FaceName(cell_font.GetFaceName())
                             .Underlined(false)));
      wxCoord tw = 0, th = 0;
      dc->GetTextExtent(text, &tw, &th);
      int horizontal = wxALIGN_LEFT, vertical = wxALIGN_CENTRE;
      grid->GetCellAlignment(row, col, &horizontal, &vertical);
      int left = x;
      if (horizontal & wxALIGN_RIGHT)
        left = x + rounded(w * ratio - tw);
      else if (horizontal & wxALIGN_CENTRE_HORIZONTAL)
        left = x + rounded((w * ratio - tw) / 2);
      const int dy = rounded((h - th) * ratio / 2);
      dc->DrawText(text, left, y + dy);
      if (mark != line_p.end()) {
        if (mark->second != 0)
          dc->DrawLine(x, y, truncated(x2), y);
        else
          dc->DrawLine(truncated(x1), y, truncated(x2), y);
      }
      x += rounded(w * ratio);
    }
    y += volmika::drawn_row_height(grid->GetRowSize(row), ratio);
  }
  if (page == appendix_page_) appendix_draw(*dc, y);
  return true;
}
