#include "editing/BulkPlacement.h"

#include <wx/grid.h>

#include "platform/WxText.h"
#include "editing/DataGrid.h"

namespace {

// Fills the cards after the old ones; false when `go_on` said stop.
bool cards_append(NoteBook& notebook, const std::vector<std::string>& names,
                  const std::vector<std::vector<volmika::KeptRow>>& rows,
                  const std::function<bool(std::size_t)>& go_on) {
  std::size_t done = 0;
  for (size_t c = 0; c < names.size(); ++c) {
    // tab_add puts the new card after the selected one: the last.
    if (notebook.GetPageCount() > 0) notebook.SetSelection(notebook.GetPageCount() - 1);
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
      if (go_on && !go_on(++done)) return false;
    }
  }
  return true;
}

void pages_drop_after(NoteBook& notebook, size_t kept, int selection) {
  while (notebook.GetPageCount() > kept) notebook.DeletePage(notebook.GetPageCount() - 1);
  if (selection != wxNOT_FOUND && static_cast<size_t>(selection) < kept) notebook.SetSelection(selection);
}

}  // namespace

std::size_t row_count(const std::vector<std::vector<volmika::KeptRow>>& rows) {
  std::size_t count = 0;
  for (const auto& card : rows) count += card.size();
  return count;
}

bool cards_fill(NoteBook& notebook, const std::vector<std::string>& names,
                const std::vector<std::vector<volmika::KeptRow>>& rows,
                const std::function<bool(std::size_t rows_done)>& go_on) {
  BulkPlacement bulk(notebook);
  // The new cards go after the old ones, which are deleted only once every
  // new card is filled: a cancel or a failure on the way drops the new ones.
  const size_t old_count = notebook.GetPageCount();
  const int old_selection = notebook.GetSelection();
  try {
    if (!cards_append(notebook, names, rows, go_on)) {
      pages_drop_after(notebook, old_count, old_selection);
      return false;
    }
  } catch (...) {
    pages_drop_after(notebook, old_count, old_selection);
    throw;
  }
  for (size_t i = 0; i < old_count; ++i) notebook.DeletePage(0);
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
  return true;
}
