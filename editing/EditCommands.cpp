#include "editing/EditCommands.h"

#include <algorithm>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/msgdlg.h>

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "editing/DataGrid.h"
#include "editing/IndexDialog.h"
#include "editing/MenuCards.h"
#include "editing/NoteBook.h"
#include "editing/TextEditDialog.h"
#include "editing/clipboard_text.h"
#include "editing/edit_texts.h"
#include "menufile/menu_limits.h"
#include "platform/DialogPlacement.h"
#include "platform/StandardTexts.h"
#include "platform/WorkProgress.h"
#include "platform/WxText.h"
#include "workspace/workspace.h"

namespace {

// Rows pasted at once: the grid is frozen, no cell is redrawn one by one, and
// fitting, colouring and totals wait for the end, whatever happens on the way.
class PasteScope {
 public:
  PasteScope(NoteBook& notebook, DataGrid* grid) : notebook_(notebook), grid_(grid) {
    grid_->Freeze();
    grid_->BeginBatch();
    notebook_.bulk_placement = true;
  }
  ~PasteScope() {
    notebook_.bulk_placement = false;
    grid_->EndBatch();
    grid_->Thaw();
  }

 private:
  NoteBook& notebook_;
  DataGrid* grid_;
};

// The first selected block of the grid, or false when there is none.
bool first_block(wxGrid* grid, wxGridCellCoords* top_left, wxGridCellCoords* bottom_right) {
  wxGridCellCoordsArray tops = grid->GetSelectionBlockTopLeft();
  wxGridCellCoordsArray bottoms = grid->GetSelectionBlockBottomRight();
  if (tops.empty() || bottoms.empty()) return false;
  *top_left = tops[0];
  *bottom_right = bottoms[0];
  return true;
}

void protect_component_cells(wxGrid* grid, int row) {
  for (int col = 3; col < grid->GetNumberCols(); ++col) grid->SetReadOnly(row, col);
}

}  // namespace

EditCommands::EditCommands(volmika::Workspace& workspace, MenuCards& cards, NoteBook& notebook)
    : workspace_(workspace), cards_(cards), notebook_(notebook) {}

void EditCommands::run(volmika::Command command) {
  using volmika::Command;
  switch (command) {
    case Command::food_select:
      food_select();
      break;
    case Command::food_search:
      food_search();
      break;
    case Command::food_delete:
      current_grid()->row_remove();
      break;
    case Command::row_insert:
      row_insert();
      break;
    case Command::copy:
      cells_copy();
      break;
    case Command::paste:
      cells_paste();
      break;
    case Command::select_all:
      current_grid()->SelectAll();
      break;
    case Command::bulk_delete:
      rows_bulk_delete();
      break;
    case Command::card_rename:
      card_rename();
      break;
    case Command::card_add:
      card_add();
      break;
    case Command::card_delete:
      card_delete();
      break;
    default:
      break;
  }
}

IndexDialog* EditCommands::index_list() const { return index_ && !index_->closing ? index_.get() : nullptr; }

DataGrid* EditCommands::current_grid() {
  DataGrid* grid = cards_.current_card();
  if (grid->IsCellEditControlEnabled()) {
    grid->SaveEditControlValue();
    grid->DisableCellEditControl();
  }
  return grid;
}

void EditCommands::food_select() {
  if (IndexDialog* shown = index_list(); shown && shown->IsShown()) {
    shown->Raise();
    return;
  }
  index_ = new IndexDialog(cards_.cards_window(), workspace_, cards_);
  index_->Show();
}

SearchDialog* EditCommands::search_window() const { return search_ && !search_->closing ? search_.get() : nullptr; }

void EditCommands::food_search() {
  if (SearchDialog* shown = search_window()) {
    shown->Raise();
    shown->field->SetFocus();
    shown->field->SelectAll();  // the next word replaces the last
    return;
  }
  search_ = new SearchDialog(cards_.cards_window(), workspace_, cards_);
  search_->Show();
}

void EditCommands::row_insert() {
  DataGrid* grid = current_grid();
  grid->row_add(grid);
  workspace_.unsaved = true;
}

void EditCommands::cells_copy() {
  DataGrid* grid = current_grid();
  std::string text;
  wxGridCellCoords top_left, bottom_right;
  if (first_block(grid, &top_left, &bottom_right)) {
    std::vector<std::vector<std::string>> block;
    for (int row = top_left.GetRow(); row <= bottom_right.GetRow(); ++row) {
      std::vector<std::string> cells;
      for (int col = top_left.GetCol(); col <= bottom_right.GetCol(); ++col) cells.push_back(grid->cell_text(row, col));
      block.push_back(std::move(cells));
    }
    text = volmika::copy_text(block);
  } else {
    text = grid->cell_text(grid->GetGridCursorRow(), grid->GetGridCursorCol());
  }
  if (!wxTheClipboard->Open()) return;
  wxTheClipboard->SetData(new wxTextDataObject(wxs(text)));
  wxTheClipboard->Close();
}

void EditCommands::cells_paste() {
  DataGrid* grid = current_grid();
  const int row = grid->GetGridCursorRow();
  const int col = grid->GetGridCursorCol();
  if (row <= 0) return;
  if (wxTheClipboard->IsOpened() || !wxTheClipboard->Open()) return;
  wxTextDataObject data;
  // Any text format the clipboard offers will do.
  bool got = wxTheClipboard->GetData(data);
  wxTheClipboard->Close();
  if (!got) return;
  // Memory running out while the rows are made or placed ends the paste, not
  // the program with its unsaved work.
  try {
    paste_text(grid, row, col, u8(data.GetText()));
  } catch (const std::bad_alloc&) {
    paste_refused(volmika::paste_out_of_memory_message());
  } catch (const std::length_error&) {
    paste_refused(volmika::paste_out_of_memory_message());
  }
}

void EditCommands::paste_refused(const std::string& message) {
  wxMessageDialog box(nullptr, wxs(message), wxs("貼り付け"), wxOK | wxICON_EXCLAMATION);
  use_japanese_buttons(box);
  box.ShowModal();
}

void EditCommands::paste_text(DataGrid* grid, int row, int col, const std::string& text) {
  // The rows the card already holds (the total row and the empty last row aside).
  const std::size_t rows_in_card = static_cast<std::size_t>(std::max(grid->GetNumberRows() - 2, 0));
  if (std::optional<std::string> refusal = volmika::paste_refusal(text, rows_in_card)) {
    paste_refused(*refusal);
    return;
  }
  const std::vector<volmika::PastedRow> rows = volmika::paste_rows(text, workspace_.catalogue.foodid);
  if (rows.empty()) return;

  bool placed_any = false;
  const bool was_unsaved = workspace_.unsaved;
  {
    PasteScope scope(notebook_, grid);
    // The rows stand above the cursor row in the order of the text. They go
    // in at once (one row at a time costs a shift of every cell below each
    // time) and are filled last line first, the cursor put on each in turn.
    const int count = static_cast<int>(rows.size());
    grid->InsertRows(row, count);
    for (int i = 0; i < count; ++i) protect_component_cells(grid, row + i);
    WorkProgress progress(cards_.cards_window(), "貼り付け", "貼り付けています。", rows.size(),
                          workspace_.progress_delay);
    int kept = count;  // inserted rows still there
    for (int i = count - 1; i >= 0; --i) {
      grid->SetGridCursor(row + i, col);
      // A food whose record cannot be read (that has been shown) leaves no row.
      if (rows[i].is_food) {
        if (grid->food_set(static_cast<long long>(rows[i].food_index), rows[i].weight)) {
          placed_any = true;
        } else {
          grid->DeleteRows(row + i, 1);
          --kept;
        }
      }
      if (!progress.step(static_cast<std::size_t>(count - i))) {
        // Cancelled: the card goes back to what it was (its totals waited for the end).
        grid->DeleteRows(row, kept);
        grid->SetGridCursor(row, col);
        workspace_.unsaved = was_unsaved;
        placed_any = false;
        break;
      }
    }
    grid->columns_fit();
  }
  grid->cursor_colour(grid->GetGridCursorRow(), grid->GetGridCursorCol());
  if (placed_any) grid->sum_update();
}

void EditCommands::rows_bulk_delete() {
  DataGrid* grid = current_grid();
  wxGridCellCoords top_left, bottom_right;
  if (!first_block(grid, &top_left, &bottom_right)) {
    wxMessageBox(wxs("複数の食材を選択してください。"), wxs("食材一括削除"), wxOK | wxICON_EXCLAMATION);
    return;
  }
  const int start = top_left.GetRow();
  const int end = bottom_right.GetRow();
  if (start == 0 || end == grid->GetNumberRows() - 1) {
    wxMessageBox(wxs("複数の食材を正しく選択してください。"), wxs("食材一括削除"), wxOK | wxICON_EXCLAMATION);
    return;
  }
  std::vector<std::string> names;
  for (int row = start; row <= end; ++row) names.push_back(grid->cell_text(row, 1));
  wxMessageDialog ask(nullptr, wxs(volmika::bulk_delete_question(names)), wxs("食材一括削除"),
                      wxOK | wxCANCEL | wxICON_EXCLAMATION);
  use_japanese_buttons(ask);
  if (ask.ShowModal() != wxID_OK) return;
  grid->DeleteRows(start, end - start + 1);
  grid->sum_update();
}

void EditCommands::card_rename() {
  const int page = notebook_.GetSelection();
  if (page == wxNOT_FOUND) return;
  const std::string old_name = u8(notebook_.GetPageText(page));
  std::string new_name;
  {
    TextEditDialog dialog(nullptr, old_name);
    centre_over(dialog, *cards_.cards_window());
    if (dialog.ShowModal() != wxID_OK) return;
    new_name = volmika::card_name_from(dialog.get_text());
  }
  if (new_name == old_name) return;
  notebook_.SetPageText(page, wxs(new_name));
  workspace_.unsaved = true;
}

void EditCommands::card_add() {
  notebook_.tab_add();
  workspace_.unsaved = true;
}

void EditCommands::card_delete() {
  if (notebook_.GetPageCount() <= 1) return;
  const int page = notebook_.GetSelection();
  DataGrid* grid = current_grid();
  if (grid->GetNumberRows() > 2) {
    wxMessageDialog ask(nullptr, wxs(volmika::card_delete_question(u8(notebook_.GetPageText(page)))),
                        wxs("献立カード削除"), wxOK | wxCANCEL | wxICON_EXCLAMATION);
    use_japanese_buttons(ask);
    if (ask.ShowModal() != wxID_OK) return;
  }
  notebook_.DeletePage(page);
  cards_.status_refresh();
}
