// The display settings dialog: a check list of every component; "変 更"
// leaves the checked component indices in `checked_items`.
#pragma once

#include <wx/dialog.h>

#include <vector>

class MainFrame;
class wxButton;
class wxCheckListBox;
class wxPanel;

class CompSetDialog : public wxDialog {
 public:
  explicit CompSetDialog(MainFrame* parent);

  void on_ok(wxCommandEvent& event);
  void on_cancel(wxCommandEvent& event);

  MainFrame* parent;
  std::vector<int> checked_items;  // ascending; empty until "変 更" is pressed
  wxPanel* panel = nullptr;
  wxCheckListBox* listbox = nullptr;
  wxButton* ok_button = nullptr;
  wxButton* cancel_button = nullptr;

 private:
  // Ends the dialog also when it runs without a modal loop, leaving the code
  // for GetReturnCode.
  void finish(int code);
};
