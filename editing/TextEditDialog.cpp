#include "editing/TextEditDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "platform/WxText.h"

TextEditDialog::TextEditDialog(wxWindow* parent, const std::string& old_text)
    : wxDialog(parent, wxID_ANY, wxs("献立名変更")) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  text_ctrl = new wxTextCtrl(this, wxID_ANY, wxs(old_text), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
  column->Add(text_ctrl, 0, wxALL | wxEXPAND, 5);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, wxID_OK, wxs("変 更"));
  auto* cancel = new wxButton(this, wxID_CANCEL, wxs("キャンセル"));
  buttons->Add(ok, 0, wxALL, 5);
  buttons->Add(cancel, 0, wxALL, 5);
  column->Add(buttons, 0, wxALIGN_CENTER);
  SetSizer(column);
  Fit();
  ok->SetDefault();
  text_ctrl->Bind(wxEVT_TEXT_ENTER, &TextEditDialog::on_enter, this);
}

void TextEditDialog::on_enter(wxCommandEvent&) { EndModal(wxID_OK); }

std::string TextEditDialog::get_text() const { return u8(text_ctrl->GetValue()); }
