#include "editing/BulkPlacement.h"

#include <wx/grid.h>

#include "platform/WxText.h"
#include "editing/DataGrid.h"

void cards_fill(NoteBook& notebook, const std::vector<std::string>& names,
                const std::vector<std::vector<volmika::KeptRow>>& rows) {
  BulkPlacement bulk(notebook);
  notebook.DeleteAllPages();
  for (size_t c = 0; c < names.size(); ++c) {
    DataGrid* grid = notebook.tab_add();
    notebook.SetPageText(notebook.GetSelection(), wxs(names[c]));
    // No cell is redrawn one by one while the card fills.
    wxGridUpdateLocker no_redraw(grid);
    // Each row goes where the trailing blank row is, so rows are only ever
    // added at the end of the card.
    int grid_row = 1;
    for (const volmika::KeptRow& row : rows[c]) {
      grid->SetGridCursor(grid_row, 0);
      bool placed = !row.blank() && grid->food_set(static_cast<long long>(row.food), row.weight);
      if (!placed) grid->row_add(grid);
      ++grid_row;
    }
  }
  // What the placements left out, once per card; the colouring is the one the
  // cursor moves would have left (none on a card without rows).
  for (size_t c = 0; c < names.size(); ++c) {
    auto* grid = static_cast<DataGrid*>(notebook.GetPage(c));
    // Totals first, so that the columns are fitted to them too.
    grid->totals_update();
    grid->columns_fit();
    if (!rows[c].empty()) grid->cursor_colour(grid->GetGridCursorRow(), grid->GetGridCursorCol());
  }
  notebook.SetSelection(0);
}
