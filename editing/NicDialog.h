// The alias popup: a frameless list of the foods an alias may mean, or the
// foods a search for the typed text found; the first is selected.
#pragma once

#include <wx/dialog.h>
#include <wx/listbox.h>

#include <string>
#include <vector>

class NicDialog : public wxDialog {
 public:
  NicDialog(wxWindow* parent, const std::vector<std::string>& items);

  void on_key_press(wxKeyEvent& event);
  void on_double_click(wxCommandEvent& event);

  static int lenbyte(const std::string& text);

  wxWindow* parent;
  wxListBox* listbox;
  int result = -1;
  int selected_food = wxNOT_FOUND;

 private:
  // Ends the modal loop (or hides the popup when it is not modal).
  void popup_close(int code);
};
