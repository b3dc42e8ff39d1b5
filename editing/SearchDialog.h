// The food search window (食品検索): a field and a live list of the foods
// matching what is typed; Return or a double click places the food at
// 100.0 g on the current card, and the field keeps the focus for the next
// word. Modeless and on top like the selection lists; it keeps its place
// and size in the settings and destroys itself when closed.
#pragma once

#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

class MenuCards;
namespace volmika {
class Workspace;
}

class SearchDialog : public wxDialog {
 public:
  SearchDialog(wxWindow* parent, volmika::Workspace& workspace, MenuCards& cards);

  // Lists the foods matching `query` (what the field shows, or shows with
  // the text an input method is composing), the best first.
  void results_show(const std::string& query);
  // Places the selected food, or the first when none is selected.
  void place_selected();
  // Keeps the geometry, writes the settings and destroys the window.
  void close_window();

  // The food index of each listed row.
  const std::vector<int>& listed_foods() const { return foods_; }

  wxTextCtrl* field = nullptr;
  wxListBox* listbox = nullptr;
  // How many foods are listed, or that none matches.
  wxStaticText* status = nullptr;
  // Set once the window closes (it is destroyed a little later).
  bool closing = false;

 private:
  void on_text(wxCommandEvent& event);
  void on_key(wxKeyEvent& event);
  void on_double_click(wxCommandEvent& event);
  void on_close(wxCloseEvent& event);

  volmika::Workspace& workspace_;
  MenuCards& cards_;
  std::vector<int> foods_;
};
