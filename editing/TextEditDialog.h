// The rename dialog of a menu card: one line of text, "変 更" and
// "キャンセル"; Enter in the text confirms like "変 更".
#pragma once

#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <string>

class TextEditDialog : public wxDialog {
 public:
  TextEditDialog(wxWindow* parent, const std::string& old_text);

  void on_enter(wxCommandEvent& event);
  std::string get_text() const;

  wxTextCtrl* text_ctrl = nullptr;
};
