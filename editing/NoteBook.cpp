#include "editing/NoteBook.h"

#include <wx/menu.h>

#include <string>

#include "app/MainFrame.h"
#include "app/Menubar.h"
#include "app/WxText.h"
#include "editing/DataGrid.h"

NoteBook::NoteBook(MainFrame* parent)
    : wxNotebook(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNB_BOTTOM), parent(parent) {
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

DataGrid* NoteBook::tab_add(MainFrame* parent) {
  this->parent = parent;
  size_t count = GetPageCount();
  auto* grid = new DataGrid(this, parent);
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
  wxCommandEvent command(wxEVT_MENU, 18);
  parent->menubar->menu_click(command);
}

void NoteBook::on_right_click(wxContextMenuEvent& event) {
  wxMenu menu;
  const auto& edit = Menubar::MENU_INFO[1].entries;
  for (int position : Menubar::CONTEXT_MENU_PARTS) {
    const Menubar::Entry& e = edit[position];
    menu.Append(e.id, wxs(e.label));
    menu.Bind(wxEVT_MENU, &NoteBook::on_menu_select, this, e.id);
  }
  wxPoint at = event.GetPosition();
  at = at == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(at);
  PopupMenu(&menu, at);
}

void NoteBook::on_menu_select(wxCommandEvent& event) {
  wxCommandEvent command(wxEVT_MENU, event.GetId());
  parent->menubar->menu_click(command);
}
