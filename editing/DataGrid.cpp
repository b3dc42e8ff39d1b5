#include "editing/DataGrid.h"

#include <wx/dcclient.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <map>
#include <tuple>
#include <unordered_map>

#include "editing/MenuCards.h"
#include "workspace/workspace.h"
#include "platform/StandardTexts.h"
#include "platform/WxText.h"
#include "editing/CardTable.h"
#include "editing/NoteBook.h"
#include "editing/RoundedNumberRenderer.h"
#include "editing/card_texts.h"
#include "fooddata/catalogue.h"
#include "fooddata/nutrient_record.h"
#include "text/text.h"

namespace {
const wxColour TOTAL_ROW_COLOUR("#eee8aa");

// Space the grid leaves around a fitted column's widest text or label.
constexpr int COLUMN_MARGIN = 10;

// The widths of the texts measured so far, per font: a width depends only on
// the text shown and its font, and cards show many equal texts. A float cell
// shows its text read as a number, written in the column's format, so its
// width depends only on that number and the format.
struct KnownWidths {
  std::unordered_map<wxString, int> texts;
  std::map<std::tuple<int, int, int>, std::unordered_map<std::uint64_t, int>> numbers;
};

KnownWidths& known_widths(const wxFont& font) {
  static std::unordered_map<wxString, KnownWidths> widths;
  return widths[font.GetNativeFontInfoDesc()];
}
}  // namespace

DataGrid::DataGrid(NoteBook* parent, volmika::Workspace& workspace, MenuCards& cards)
    : wxGrid(parent, wxID_ANY), parent(parent), workspace(workspace), cards(cards) {
  const auto& disp = workspace.displayed_components;
  const auto& comps = workspace.catalogue.comp_info;
  // Read-only cells, alignment and colours are column, row or table
  // attributes, never one per cell: rows inserted above many cells then cost
  // no more than rows added at the end.
  auto* table = new CardTable(1, 3 + static_cast<int>(disp.size()), volmika::summed_columns(disp));
  table->attrs_changed = [this] { ClearAttrCache(); };
  SetTable(table, true);
  SetDefaultCellAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
  DisableDragRowSize();

  SetColLabelValue(0, wxs("食品番号"));
  SetColLabelValue(1, wxs("食品名"));
  SetColLabelValue(2, wxs("使用重量"));
  RoundedNumberRenderer::set_on_column(*this, 2, 1);
  SetColLabelSize(wxGRID_AUTOSIZE);
  SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);

  const std::vector<std::string> headers = volmika::component_headers(comps, disp);
  for (size_t k = 0; k < disp.size(); ++k) {
    const volmika::ComponentRow& comp = comps[disp[k]];
    SetColLabelValue(3 + k, wxs(headers[k]));
    RoundedNumberRenderer::set_on_column(*this, 3 + k, comp.precision);
    // Component cells are computed, never typed.
    wxGridCellAttr* column = GetTable()->GetAttr(-1, 3 + k, wxGridCellAttr::Col);
    column->SetReadOnly();
    SetColAttr(3 + k, column);
  }

  SetCellValue(0, 0, wxs("【 合\u3000計 】"));
  SetCellAlignment(0, 0, wxALIGN_CENTRE, wxALIGN_CENTRE);
  SetRowLabelSize(0);
  auto* total_row = new wxGridCellAttr;
  total_row->SetBackgroundColour(TOTAL_ROW_COLOUR);
  total_row->SetReadOnly();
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
  grid->SetGridCursor(added, 2);
}

void DataGrid::row_remove() {
  DataGrid* grid = cards.current_card();
  int n = grid->GetNumberRows();
  int r = grid->GetGridCursorRow();
  if (r <= 0 || n <= 2 || r == n - 1) return;
  if (!grid->GetCellValue(r, 0).empty()) {
    wxMessageDialog ask(nullptr, wxs("食材:【" + grid->cell_text(r, 1) + "】\nを削除します。"), wxs("食材削除"),
                        wxOK | wxCANCEL | wxICON_EXCLAMATION);
    use_japanese_buttons(ask);
    if (ask.ShowModal() != wxID_OK) return;
  }
  grid->DeleteRows(r, 1);
  grid->sum_update();
}

std::vector<double> DataGrid::food_get(long long seek, double weight) const {
  return volmika::read_food_record(volmika::record_file_path(workspace.application_dir), seek, weight);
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
  DataGrid* grid = cards.current_card();
  int n = grid->GetNumberRows();
  int r = grid->GetGridCursorRow();
  int target = (r <= 0 || !grid->GetCellValue(r, 0).empty()) ? n - 1 : r;

  grid->SetCellValue(target, 0, wxs(workspace.catalogue.foodid[seek]));
  grid->SetCellValue(target, 1, wxs(workspace.catalogue.foodname[seek]));
  grid->SetCellValue(target, 2, wxs(weight_text));
  std::vector<std::string> comps = volmika::component_texts(values, workspace.displayed_components);
  for (size_t k = 0; k < comps.size(); ++k) grid->SetCellValue(target, 3 + k, wxs(comps[k]));

  if (target == n - 1) grid->AppendRows(1);
  if (!cards.bulk_placement()) grid->columns_fit();
  grid->SetGridCursor(target, 2);
  if (!cards.bulk_placement()) grid->sum_update();
  return true;
}

void DataGrid::columns_fit() {
  // Fitting takes an open entry first, as the grid's own fitting does.
  if (IsCellEditControlShown()) DisableCellEditControl();
  const int page = parent->FindPage(this);
  if (page != wxNOT_FOUND && page != parent->GetSelection()) return;
  widths_apply();
}

void DataGrid::widths_apply() {
  CardTable& table = CardTable::of(this);
  const int cols = GetNumberCols();
  if (!table.widths.measuring_due() && !label_widths.empty()) return widths_set();
  // The measures of the grid's own fitting: the cell's renderer with its
  // attributes, and the label font for the labels.
  wxClientDC dc(GetGridWindow());
  if (label_widths.empty()) {
    fitted_widths.assign(cols, -1);
    dc.SetFont(GetLabelFont());
    for (int col = 0; col < cols; ++col) label_widths.push_back(dc.GetMultiLineTextExtent(GetColLabelValue(col)).x);
  }
  KnownWidths& known = known_widths(GetDefaultCellFont());
  // Every cell of a column has the column's renderer and font, so their
  // attributes are looked up once per column.
  std::vector<wxGridCellAttrPtr> attrs(cols);
  std::vector<wxGridCellRendererPtr> renderers(cols);
  table.widths.measure([&](size_t row, int col) {
    const int r = static_cast<int>(row);
    if (!attrs[col]) {
      attrs[col] = GetCellAttrPtr(r, col);
      renderers[col] = attrs[col]->GetRendererPtr(this, r, col);
    }
    wxGridCellAttr& attr = *attrs[col];
    wxGridCellRenderer* renderer = renderers[col].get();
    if (!renderer) return 0;
    auto measured = [&] { return renderer->GetBestWidth(*this, attr, dc, r, col, GetRowHeight(r)); };
    if (attr.HasFont()) return measured();
    const wxString text = GetCellValue(r, col);
    int* width = nullptr;
    double number = 0.0;
    auto* floats = dynamic_cast<wxGridCellFloatRenderer*>(renderer);
    if (floats && text.ToCDouble(&number)) {
      std::uint64_t bits = 0;
      std::memcpy(&bits, &number, sizeof bits);
      auto format = std::make_tuple(floats->GetWidth(), floats->GetPrecision(), floats->GetFormat());
      auto [it, added] = known.numbers[format].try_emplace(bits, -1);
      width = &it->second;
    } else if (floats || dynamic_cast<wxGridCellStringRenderer*>(renderer)) {
      // Shown as it stands.
      auto [it, added] = known.texts.try_emplace(text, -1);
      width = &it->second;
    } else {
      return measured();
    }
    if (*width < 0) *width = measured();
    return *width;
  });
  widths_set();
}

void DataGrid::widths_set() {
  const CardTable& table = CardTable::of(this);
  const int cols = GetNumberCols();
  const int margin = FromDIP(COLUMN_MARGIN);
  for (int col = 0; col < cols; ++col) {
    const int widest = table.widths.widest(col);
    const int label = label_widths[col] + margin;
    const int width = widest > 0 ? std::max(widest + margin, label) : label;
    if (width == fitted_widths[col] && width == GetColSize(col)) continue;
    SetColSize(col, width);
    SetColMinimalWidth(col, width);
    fitted_widths[col] = width;
  }
}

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
  std::vector<std::string> totals = CardTable::of(this).sums.total_texts();
  for (int col = 2; col < cols; ++col) SetCellValue(0, col, wxs(totals[col - 2]));
  // The columns follow the new totals and any row removed since the last fit.
  if (!cards.bulk_placement()) widths_apply();
}

void DataGrid::sum_update() {
  cards.current_card()->totals_update();
  cards.status_refresh();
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
  // The colours are given by the table from the cursor cell, so a move
  // recolours no cell one by one.
  CardTable::of(this).colouring_set(row, col);
  ForceRefresh();
}

void DataGrid::on_cell_select(wxGridEvent& event) {
  // While a menu file is being placed the colouring is done once at the end.
  if (!cards.bulk_placement()) cursor_colour(event.GetRow(), event.GetCol());
  event.Skip();
}
