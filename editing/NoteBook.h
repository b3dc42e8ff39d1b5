// The notebook of menu cards; tabs at the bottom, one card grid per page.
#pragma once

#include <wx/notebook.h>

class DataGrid;
class MenuCards;
namespace volmika {
class Workspace;
}

class NoteBook : public wxNotebook {
 public:
  // `cards` runs the context menu's commands and is what the card grids see.
  NoteBook(wxWindow* parent, volmika::Workspace& workspace, MenuCards& cards);

  // Adds an empty card after the current one and selects it.
  DataGrid* tab_add();

  void on_double_click(wxMouseEvent& event);
  void on_right_click(wxContextMenuEvent& event);
  void on_menu_select(wxCommandEvent& event);
  // An entry still open on the card being left is committed there first, so
  // that its placement happens on its own card.
  void on_page_changing(wxBookCtrlEvent& event);
  // Fits the card shown to what changed on it while out of sight.
  void on_page_changed(wxBookCtrlEvent& event);

  // Set while many foods are placed at once (BulkPlacement).
  bool bulk_placement = false;

 private:
  volmika::Workspace& workspace_;
  MenuCards& cards_;
};
