#include "editing/NicDialog.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>

#include "platform/WxText.h"
#include "editing/ListBoxKeys.h"
#include "text/text.h"

NicDialog::NicDialog(wxWindow* parent, const std::vector<std::string>& items)
    : wxDialog(parent, wxID_ANY, wxs("食品名"), wxDefaultPosition, wxDefaultSize, wxNO_BORDER | wxFRAME_NO_TASKBAR),
      parent(parent) {
  int w, h;
  {
    wxClientDC dc(this);
    w = dc.GetCharWidth();
    h = dc.GetCharHeight();
  }
  int widest = 0;
  for (const auto& item : items) widest = std::max(widest, lenbyte(item));
  const int row_height = static_cast<int>(h * 1.4);
  const wxSize size(w * widest, std::min(static_cast<int>(items.size()) * row_height, 200));
  SetSize(size);

  auto* panel = new wxPanel(this);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  wxArrayString choices;
  for (const auto& item : items) choices.Add(wxs(item));
  listbox = new wxListBox(panel, wxID_ANY, wxDefaultPosition, size, choices, wxLB_SINGLE | wxBORDER_NONE);
  listbox->SetBackgroundColour(wxColour(255, 255, 240));
  sizer->Add(listbox, 1, wxEXPAND, 0);
  panel->SetSizer(sizer);

  listbox->Bind(wxEVT_LISTBOX_DCLICK, &NicDialog::on_double_click, this);
  // The first candidate is selected, so Return chooses it and the arrows
  // move on. GTK may change the selection when the popup shows: set it then.
  if (!items.empty()) listbox->SetSelection(0);
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    if (event.IsShown() && listbox->GetCount() > 0 && listbox->GetSelection() == wxNOT_FOUND)
      listbox->SetSelection(0);
  });
  Bind(wxEVT_CHAR_HOOK, &NicDialog::on_key_press, this);
}

int NicDialog::lenbyte(const std::string& text) { return volmika::lenbyte(text); }

void NicDialog::on_key_press(wxKeyEvent& event) {
  switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
      result = -1;
      popup_close(wxID_CANCEL);
      break;
    case WXK_RETURN: {
      wxCommandEvent choose(wxEVT_LISTBOX_DCLICK, listbox->GetId());
      on_double_click(choose);
      break;
    }
    default: {
      volmika::ListMove move;
      if (list_move_of(event.GetKeyCode(), true, &move)) list_move(listbox, move);
      break;  // other keys are consumed
    }
  }
}

void NicDialog::on_double_click(wxCommandEvent&) {
  selected_food = listbox->GetSelection();
  if (selected_food != wxNOT_FOUND) {
    result = selected_food;
  } else {
    result = -1;
    wxMessageBox(wxs("項目を選択してください。"), wxs("選択エラー"), wxOK | wxICON_ERROR);
  }
  popup_close(result == -1 ? wxID_CANCEL : wxID_OK);
}

void NicDialog::popup_close(int code) {
  if (IsModal())
    EndModal(code);
  else
    Hide();
}
