// What a committed cell entry means: a food number, an alias or a weight.
#include <wx/msgdlg.h>

#include <cmath>
#include <exception>

#include "editing/MenuCards.h"
#include "workspace/workspace.h"
#include "platform/WxText.h"
#include "editing/DataGrid.h"
#include "editing/NicDialog.h"
#include "editing/card_texts.h"
#include "editing/clipboard_text.h"
#include "fooddata/catalogue.h"
#include "text/text.h"

void DataGrid::on_cell_changing(wxGridEvent& event) {
  current_grid = this;
  previous_value = cell_text(GetGridCursorRow(), GetGridCursorCol());
  event.Skip();
}

void DataGrid::previous_restore(int row, int col) { current_grid->SetCellValue(row, col, wxs(previous_value)); }

double DataGrid::row_weight(int row) const {
  std::string text = current_grid->cell_text(row, 2);
  if (text.empty()) return 100.0;
  return volmika::read_double(text).value_or(100.0);
}

namespace {

// A weight typed by the user: as a pasted one, above 0 and within range.
std::optional<double> typed_weight(const std::string& text) {
  double grams = 0.0;
  if (!volmika::pasted_weight(text, &grams)) return std::nullopt;
  return grams;
}

}  // namespace

void DataGrid::on_cell_changed(wxGridEvent& event) {
  if (!current_grid) current_grid = this;
  const int row = event.GetRow();
  const int col = event.GetCol();
  const std::string v = current_grid->cell_text(row, col);

  if (v.empty()) return previous_restore(row, col);
  if (col == 2 && current_grid->GetCellValue(row, 0).empty()) return previous_restore(row, col);
  std::optional<double> weight;
  if (col == 2) {
    weight = typed_weight(v);
    if (!weight && !volmika::read_double(v)) {  // 0 or -5 go back silently; text that is no number says so
      wxMessageBox(wxs(volmika::unreadable_weight_text(v)), wxs(volmika::WEIGHT_ENTRY_CAPTION),
                   wxOK | wxICON_EXCLAMATION);
    }
    if (!weight) return previous_restore(row, col);
  }

  long long index = -1;
  if (col == 0) {
    auto found = workspace.food_numbers.find(v);
    if (!found) {
      wxMessageBox(wxs("食品番号 " + v + " はありません。"), wxs("食品番号検索"), wxOK | wxICON_EXCLAMATION);
      return previous_restore(row, col);
    }
    index = *found;
    weight = row_weight(row);
  } else if (col == 1) {
    auto alias = workspace.catalogue.nic_info.find(v);
    if (alias == workspace.catalogue.nic_info.end()) {
      wxMessageBox(wxs("食品呼称 " + v + " はありません。"), wxs("食品呼称検索"), wxOK | wxICON_EXCLAMATION);
      return previous_restore(row, col);
    }
    std::vector<std::string> items;
    for (int position : alias->second) items.push_back(workspace.catalogue.foodname[position - 1]);
    int chosen;
    {
      NicDialog popup(nullptr, items);
      popup.Move(cellscreenposition_get(current_grid, row, col));
      popup.ShowModal();
      chosen = popup.result;
    }
    if (chosen < 0) return previous_restore(row, col);
    index = alias->second[chosen] - 1;
    weight = row_weight(row);
  } else if (col == 2) {
    auto found = workspace.food_numbers.find(current_grid->cell_text(row, 0));
    if (!found) return previous_restore(row, col);
    index = *found;
  } else {
    return;
  }

  // The row is refilled through the normal placement, which targets the
  // cursor row once its food number is cleared. If the record cannot be read
  // the row gets back exactly what it held before the entry.
  std::vector<wxString> before;
  for (int c = 0; c < current_grid->GetNumberCols(); ++c) before.push_back(current_grid->GetCellValue(row, c));
  before[col] = wxs(previous_value);
  current_grid->SetCellValue(row, 0, wxString());
  std::string error;
  if (!place_quietly(index, *weight, volmika::weight_text(*weight), &error)) {
    for (int c = 0; c < current_grid->GetNumberCols(); ++c) current_grid->SetCellValue(row, c, before[c]);
    wxMessageBox(wxs(error), wxs("食品データエラー"), wxOK | wxICON_ERROR);
  }
}
