#include "settings/CompSetDialog.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>

#include "platform/WxText.h"
#include "settings/display_settings.h"
#include "workspace/workspace.h"

CompSetDialog::CompSetDialog(wxWindow* parent, const volmika::Workspace& workspace)
    : wxDialog(parent, wxID_ANY, wxs("表示項目設定"), wxDefaultPosition, wxSize(295, 450)) {
  panel = new wxPanel(this);
  auto* column = new wxBoxSizer(wxVERTICAL);

  wxArrayString labels;
  for (const volmika::ComponentRow& comp : workspace.catalogue.comp_info) labels.Add(wxs(volmika::component_label(comp)));
  listbox = new wxCheckListBox(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, labels);
  for (int k : workspace.displayed_components) {
    if (k >= 0 && static_cast<unsigned>(k) < listbox->GetCount()) listbox->Check(k);
  }
  column->Add(listbox, 1, wxEXPAND | wxALL, 2);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  ok_button = new wxButton(panel, wxID_ANY, wxs("変 更"));
  cancel_button = new wxButton(panel, wxID_CANCEL, wxs(" キャンセル"));
  buttons->Add(ok_button, 0, wxALL, 10);
  buttons->Add(cancel_button, 0, wxALL, 10);
  column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
  panel->SetSizer(column);

  ok_button->Bind(wxEVT_BUTTON, &CompSetDialog::on_ok, this);
  // Bound on the dialog, so that Escape and closing the window, which the
  // dialog turns into a cancel click, end it here too.
  Bind(wxEVT_BUTTON, &CompSetDialog::on_cancel, this, wxID_CANCEL);
}

void CompSetDialog::on_ok(wxCommandEvent&) {
  checked_items.clear();
  for (unsigned i = 0; i < listbox->GetCount(); ++i)
    if (listbox->IsChecked(i)) checked_items.push_back(static_cast<int>(i));
  finish(wxID_OK);
}

void CompSetDialog::on_cancel(wxCommandEvent&) { finish(wxID_CANCEL); }

void CompSetDialog::finish(int code) {
  SetReturnCode(code);
  EndDialog(code);
}
