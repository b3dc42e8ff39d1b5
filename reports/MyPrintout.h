// The printout of the print sheet: scaled to the printable width, broken into
// pages by row height, each page's cell texts and rules drawn. No headers,
// footers or page numbers.
#pragma once

#include <wx/grid.h>
#include <wx/print.h>

#include <functional>
#include <utility>
#include <vector>

#include "settings/value_texts.h"


class MyPrintout : public wxPrintout {
 public:
  // `grid` is the print sheet and `line_p` its rule marks (row, start field).
  MyPrintout(const volmika::Margins& margins, wxGrid* grid, std::vector<std::pair<int, int>> line_p, const wxString& title);

  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
  // Both false when the DC or the margins leave nothing to draw on.
  bool CalculateScale(wxDC& dc);
  bool CalculateLayout(wxDC& dc);
  void OnPreparePrinting() override;
  // Refused when the margins leave no printable area, so nothing is printed.
  bool OnBeginDocument(int startPage, int endPage) override;
  bool OnPrintPage(int page) override;

  // A drawing under the sheet's last row (a chart): its height for a text
  // line of `unit` logical units, and how it is drawn into a rectangle. It
  // goes on a page of its own when the last page has no room left.
  struct Appendix {
    std::function<int(int unit)> height;
    std::function<void(wxDC& dc, const wxRect& area, int unit)> draw;
  };
  void appendix_set(Appendix appendix) { this->appendix = std::move(appendix); }
  // The page the appendix is drawn on, 0 for none.
  int appendix_page() const { return appendix_page_; }

  // The page breaks could not be computed because the margins leave no room
  // on the paper the framework gave.
  bool margins_too_large() const { return no_room; }

  wxGrid* grid;
  std::vector<std::pair<int, int>> line_p;
  volmika::Margins margins;
  std::vector<int> page_end;
  int numPages = 0;
  double logUnitsMM = 1.0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double pageWidth = 0, pageHeight = 0;
  double ratio = 1.0;

 private:
  // One text line of the sheet as printed.
  int appendix_unit() const;
  void appendix_draw(wxDC& dc, int y);

  bool no_room = false;
  Appendix appendix;
  int appendix_page_ = 0;
};
