// The print settings dialog: margins, paper and orientation. OK puts them
// into the workspace's print settings; cancel changes nothing.
#pragma once

#include <wx/cmndata.h>
#include <wx/dialog.h>

#include <vector>

namespace volmika {
struct PrintSettings;
}

class wxButton;
class wxComboBox;
class wxRadioButton;
class wxTextCtrl;

class PrintSetupDialog : public wxDialog {
 public:
  struct Paper {
    wxPaperSize paper;
    const char* label;
  };
  // The papers offered, in combo box order.
  static const std::vector<Paper> PAPER_ID;

  PrintSetupDialog(wxWindow* parent, volmika::PrintSettings& print);

  void on_ok(wxCommandEvent& event);
  void on_cancel(wxCommandEvent& event);

  volmika::PrintSettings& print;
  wxTextCtrl* margin_top = nullptr;
  wxTextCtrl* margin_bottom = nullptr;
  wxTextCtrl* margin_left = nullptr;
  wxTextCtrl* margin_right = nullptr;
  wxComboBox* paper_choice = nullptr;
  wxRadioButton* radio_portrait = nullptr;
  wxRadioButton* radio_landscape = nullptr;
  wxButton* btn_ok = nullptr;
  wxButton* btn_cancel = nullptr;

 private:
  wxTextCtrl* margin_field(wxWindow* parent, int value);
  // Ends the dialog also when it runs without a modal loop, leaving the code
  // for GetReturnCode.
  void finish(int code);
};
