// The notebook of menu cards; tabs at the bottom, one card grid per page.
#pragma once

#include <wx/notebook.h>

class MainFrame;
class DataGrid;

class NoteBook : public wxNotebook {
 public:
  explicit NoteBook(MainFrame* parent);

  // Adds an empty card after the current one and selects it.
  DataGrid* tab_add(MainFrame* parent);

  void on_double_click(wxMouseEvent& event);
  void on_right_click(wxContextMenuEvent& event);
  void on_menu_select(wxCommandEvent& event);
  // An entry still open on the card being left is committed there first, so
  // that its placement happens on its own card.
  void on_page_changing(wxBookCtrlEvent& event);
  // Fits the card shown to what changed on it while out of sight.
  void on_page_changed(wxBookCtrlEvent& event);

  MainFrame* parent;
};
