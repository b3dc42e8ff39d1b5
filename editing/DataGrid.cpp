#include "editing/DataGrid.h"

#include <wx/msgdlg.h>

#include <cmath>
#include <exception>

#include "app/MainFrame.h"
#include "app/Statusbar.h"
#include "app/WxText.h"
#include "editing/NoteBook.h"
#include "editing/card_texts.h"
#include "fooddata/catalogue.h"
#include "fooddata/nutrient_record.h"
#include "text/text.h"

namespace {
const wxColour TOTAL_ROW_COLOUR("#eee8aa");
const wxColour CURSOR_COLOUR("#0088ff");
}  // namespace

DataGrid::DataGrid(NoteBook* parent, MainFrame* mainframe)
    : wxGrid(parent, wxID_ANY), parent(parent), mainframe(mainframe) {
  const auto& disp = mainframe->disp_comp_id;
  const auto& comps = mainframe->comp_info;
  CreateGrid(1, 3 + static_cast<int>(disp.size()));
  SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
  DisableDragRowSize();

  SetColLabelValue(0, wxs("食品番号"));
  SetColLabelValue(1, wxs("食品名"));
  SetColLabelValue(2, wxs("使用重量"));
  SetColFormatFloat(2, -1, 1);
  SetColLabelSize(wxGRID_AUTOSIZE);
  SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);

  for (size_t k = 0; k < disp.size(); ++k) {
    const volmika::ComponentRow& comp = comps[disp[k]];
    SetColLabelValue(3 + k, wxs(comp.name));
    SetColFormatFloat(3 + k, -1, comp.precision);
  }

  SetCellValue(0, 0, wxs("【 合\u3000計 】"));
  SetCellAlignment(0, 0, wxALIGN_CENTRE, wxALIGN_CENTRE);
  for (int col = 0; col < GetNumberCols(); ++col) SetReadOnly(0, col);
  SetRowLabelSize(0);
  auto* total_row = new wxGridCellAttr;
  total_row->SetBackgroundColour(TOTAL_ROW_COLOUR);
  SetRowAttr(0, total_row);

  row_add(this);

  columns_fit();
  SetCellHighlightPenWidth(0);

  Bind(wxEVT_GRID_SELECT_CELL, &DataGrid::on_cell_select, this);
  Bind(wxEVT_GRID_CELL_CHANGING, &DataGrid::on_cell_changing, this);
  Bind(wxEVT_GRID_CELL_CHANGED, &DataGrid::on_cell_changed, this);
  Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &DataGrid::on_right_click, this);
}

std::string DataGrid::cell_text(int row, int col) const { return u8(GetCellValue(row, col)); }

void DataGrid::component_cells_protect(int row) {
  for (int col = 3; col < GetNumberCols(); ++col) SetReadOnly(row, col);
}

void DataGrid::row_add(DataGrid* grid) {
  int n = grid->GetNumberRows();
  int r = grid->GetGridCursorRow();
  int added;
  if (n == 1) {
    grid->AppendRows(1);
    added = 1;
  } else if (r <= 0) {
    return;
  } else if (!grid->GetCellValue(n - 1, 0).empty()) {
    grid->AppendRows(1);
    added = n;
  } else {
    grid->InsertRows(r, 1);
    added = r;
  }
  grid->component_cells_protect(added);
  grid->SetGridCursor(added, 2);
}

void DataGrid::row_remove() {
  DataGrid* grid = mainframe->current_card();
  int n = grid->GetNumberRows();
  int r = grid->GetGridCursorRow();
  if (r <= 0 || n <= 2 || r == n - 1) return;
  if (!grid->GetCellValue(r, 0).empty()) {
    wxMessageDialog ask(nullptr, wxs("食材:【" + grid->cell_text(r, 1) + "】\nを削除します。"), wxs("食材削除"),
                        wxOK | wxCANCEL | wxICON_EXCLAMATION);
    if (ask.ShowModal() != wxID_OK) return;
  }
  grid->DeleteRows(r, 1);
  grid->sum_update();
}

std::vector<double> DataGrid::food_get(long long seek, double weight) const {
  return volmika::read_food_record(volmika::record_file_path(mainframe->current_dir), seek, weight);
}

bool DataGrid::food_set(long long seek, double weight) { return place(seek, weight, volmika::weight_text(weight)); }

bool DataGrid::food_set(long long seek, long long weight) {
  return place(seek, static_cast<double>(weight), volmika::weight_text(weight));
}

bool DataGrid::place(long long seek, double weight, const std::string& weight_text) {
  std::string error;
  if (place_quietly(seek, weight, weight_text, &error)) return true;
  wxMessageBox(wxs(error), wxs("食品データエラー"), wxOK | wxICON_ERROR);
  return false;
}

bool DataGrid::place_quietly(long long seek, double weight, const std::string& weight_text, std::string* error) {
  std::vector<double> values;
  try {
    values = food_get(seek, weight);
  } catch (const std::exception& e) {
    *error = e.what();
    return false;
  }
  DataGrid* grid = mainframe->current_card();
  int n = grid->GetNumberRows();
  int r = grid->GetGridCursorRow();
  int target = (r <= 0 || !grid->GetCellValue(r, 0).empty()) ? n - 1 : r;

  grid->SetCellValue(target, 0, wxs(mainframe->foodid[seek]));
  grid->SetCellAlignment(target, 0, wxALIGN_CENTRE, wxALIGN_CENTRE);
  grid->SetCellValue(target, 1, wxs(mainframe->foodname[seek]));
  grid->SetCellValue(target, 2, wxs(weight_text));
  std::vector<std::string> comps = volmika::component_texts(values, mainframe->disp_comp_id);
  for (size_t k = 0; k < comps.size(); ++k) grid->SetCellValue(target, 3 + k, wxs(comps[k]));

  if (target == n - 1) {
    grid->AppendRows(1);
    grid->component_cells_protect(n);
  }
  if (!mainframe->bulk_placement) grid->columns_fit();
  grid->SetGridCursor(target, 2);
  if (!mainframe->bulk_placement) grid->sum_update();
  return true;
}

void DataGrid::columns_fit() { AutoSizeColumns(true); }

std::vector<std::vector<std::string>> DataGrid::food_rows_texts() const {
  std::vector<std::vector<std::string>> rows;
  int cols = GetNumberCols();
  for (int row = 1; row < GetNumberRows() - 1; ++row) {
    std::vector<std::string> cells;
    cells.reserve(cols);
    for (int col = 0; col < cols; ++col) cells.push_back(cell_text(row, col));
    rows.push_back(std::move(cells));
  }
  return rows;
}

void DataGrid::totals_update() {
  int cols = GetNumberCols();
  // A card without rows between the total row and the trailing row totals to empty texts.
  std::vector<std::string> totals = volmika::total_texts(food_rows_texts(), cols);
  for (int col = 2; col < cols; ++col) SetCellValue(0, col, wxs(totals[col - 2]));
}

void DataGrid::sum_update() {
  mainframe->current_card()->totals_update();
  mainframe->statusbar->status_update();
}

wxPoint DataGrid::cellscreenposition_get(DataGrid* grid, int row, int col) const {
  wxRect rect = grid->CellToRect(row, col);
  wxPoint area = grid->GetGridWindow()->GetScreenPosition();
  int view_x = 0, view_y = 0, unit_x = 0, unit_y = 0;
  grid->GetViewStart(&view_x, &view_y);
  grid->GetScrollPixelsPerUnit(&unit_x, &unit_y);
  return wxPoint(area.x + rect.x + rect.width - view_x * unit_x, area.y + rect.y - view_y * unit_y);
}

void DataGrid::cursor_colour(int row, int col) {
  for (int r = 1; r < GetNumberRows(); ++r) {
    for (int c = 0; c < GetNumberCols(); ++c) {
      SetCellBackgroundColour(r, c, *wxWHITE);
      SetCellTextColour(r, c, *wxBLACK);
    }
  }
  if (row != 0) {
    SetCellBackgroundColour(row, col, CURSOR_COLOUR);
    SetCellTextColour(row, col, *wxWHITE);
  }
  ForceRefresh();
}

void DataGrid::on_cell_select(wxGridEvent& event) {
  // While a menu file is being placed the colouring is done once at the end.
  if (!mainframe->bulk_placement) cursor_colour(event.GetRow(), event.GetCol());
  event.Skip();
}
