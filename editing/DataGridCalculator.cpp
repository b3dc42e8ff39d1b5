// A right click on the cursor's weight cell opens the weight calculator.
#include <wx/msgdlg.h>

#include <variant>

#include "editing/MenuCards.h"
#include "workspace/workspace.h"
#include "platform/WxText.h"
#include "editing/Caluculator.h"
#include "editing/DataGrid.h"
#include "editing/card_texts.h"
#include "fooddata/catalogue.h"

void DataGrid::on_right_click(wxGridEvent& event) {
  const int cr = GetGridCursorRow();
  const int cc = GetGridCursorCol();
  const bool on_cursor_weight =
      cc == 2 && cr > 0 && !GetCellValue(cr, 0).empty() && event.GetRow() == cr && event.GetCol() == cc;
  if (!on_cursor_weight) {
    // Passed on: it becomes the notebook's context menu.
    event.Skip();
    return;
  }

  const std::string f = cell_text(cr, 0);
  const std::string w = cell_text(cr, 2);
  std::variant<std::string, volmika::CalcValue> result;
  {
    Caluculator calculator(this, w, f);
    calculator.Move(cellscreenposition_get(this, event.GetRow(), event.GetCol()));
    calculator.ShowModal();
    result = calculator.result;
  }
  const auto* weight = std::get_if<volmika::CalcValue>(&result);
  if (!weight) return;
  const std::optional<int> index = workspace.food_numbers.find(f);
  if (!index) return;

  // The row is re-placed with its food number cleared, so the placement
  // fills this row. If the record cannot be read the row keeps what it held.
  std::vector<wxString> before;
  for (int c = 0; c < GetNumberCols(); ++c) before.push_back(GetCellValue(cr, c));
  SetCellValue(cr, 0, wxString());
  const std::string text =
      weight->is_integer ? volmika::weight_text(weight->integer) : volmika::weight_text(weight->real);
  std::string error;
  if (!place_quietly(*index, weight->real, text, &error)) {
    for (int c = 0; c < GetNumberCols(); ++c) SetCellValue(cr, c, before[c]);
    wxMessageBox(wxs(error), wxs("食品データエラー"), wxOK | wxICON_ERROR);
  }
}
