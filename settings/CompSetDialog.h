// The display settings dialog: a check list of every component; "変 更"
// leaves the checked component indices in `checked_items`.
#pragma once

#include <wx/dialog.h>

#include <vector>

namespace volmika {
class Workspace;
}

class wxButton;
class wxCheckListBox;
class wxPanel;

class CompSetDialog : public wxDialog {
 public:
  // The components of `workspace`'s table, its displayed ones checked.
  CompSetDialog(wxWindow* parent, const volmika::Workspace& workspace);

  void on_ok(wxCommandEvent& event);
  void on_cancel(wxCommandEvent& event);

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
