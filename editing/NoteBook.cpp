#include "editing/NoteBook.h"

#include <wx/menu.h>

#include <string>

#include "editing/DataGrid.h"
#include "editing/MenuCards.h"
#include "platform/WxText.h"
#include "workspace/command_table.h"

NoteBook::NoteBook(wxWindow* parent, volmika::Workspace& workspace, MenuCards& cards)
    : wxNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM), workspace_(workspace), cards_(cards) {
  Bind(wxEVT_LEFT_DCLICK, &NoteBook::on_double_click, this);
  Bind(wxEVT_CONTEXT_MENU, &NoteBook::on_right_click, this);
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &NoteBook::on_page_changing, this);
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &NoteBook::on_page_changed, this);
}

void NoteBook::on_page_changed(wxBookCtrlEvent& event) {
  const int shown = event.GetSelection();
  if (shown != wxNOT_FOUND && static_cast<size_t>(shown) < GetPageCount()) {
    // Cheap when nothing changed out of sight: only the changed cells are measured.
    static_cast<DataGrid*>(GetPage(shown))->columns_fit();
  }
  event.Skip();
}

void NoteBook::on_page_changing(wxBookCtrlEvent& event) {
  int leaving = event.GetOldSelection();
  if (leaving != wxNOT_FOUND && static_cast<size_t>(leaving) < GetPageCount()) {
    auto* grid = static_cast<DataGrid*>(GetPage(leaving));
    if (grid->IsCellEditControlEnabled()) {
      grid->SaveEditControlValue();
      grid->DisableCellEditControl();
    }
  }
  event.Skip();
}

DataGrid* NoteBook::tab_add() {
  size_t count = GetPageCount();
  auto* grid = new DataGrid(this, workspace_, cards_);
  if (count == 0) {
    AddPage(grid, wxs("献立1"), true);
  } else {
    size_t at = static_cast<size_t>(GetSelection()) + 1;
    InsertPage(at, grid, wxs("献立" + std::to_string(count + 1)));
    SetSelection(at);
  }
  return grid;
}

void NoteBook::on_double_click(wxMouseEvent& event) {
  int tab = HitTest(event.GetPosition());
  if (tab != wxNOT_FOUND) SetSelection(tab);
  cards_.run_command(volmika::Command::card_rename);
}

void NoteBook::on_right_click(wxContextMenuEvent& event) {
  wxMenu menu;
  const auto& edit = volmika::COMMAND_MENUS[volmika::EDIT_MENU].entries;
  for (int position : volmika::CONTEXT_MENU_ENTRIES) {
    const volmika::CommandEntry& e = edit[position];
    menu.Append(e.id(), wxs(e.label));
    menu.Bind(wxEVT_MENU, &NoteBook::on_menu_select, this, e.id());
  }
  wxPoint at = event.GetPosition();
  at = at == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(at);
  PopupMenu(&menu, at);
}

void NoteBook::on_menu_select(wxCommandEvent& event) {
  cards_.run_command(static_cast<volmika::Command>(event.GetId()));
}
