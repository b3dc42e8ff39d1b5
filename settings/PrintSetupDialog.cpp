#include "settings/PrintSetupDialog.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/WxText.h"
#include "workspace/workspace.h"
#include "settings/print_settings.h"

const std::vector<PrintSetupDialog::Paper> PrintSetupDialog::PAPER_ID = {
    {wxPAPER_A4, "A4"},
    {wxPAPER_B5, "B5"},
    {wxPAPER_LETTER, "Letter"},
    {wxPAPER_LEGAL, "Legal"},
};

PrintSetupDialog::PrintSetupDialog(wxWindow* parent, volmika::PrintSettings& print)
    : wxDialog(parent, wxID_ANY, wxs("印刷設定"), wxDefaultPosition, wxSize(400, 300)), print(print) {
  const volmika::Margins& m = print.margins;

  auto* margin_box = new wxStaticBoxSizer(wxVERTICAL, this, wxs("マージン (mm)"));
  wxWindow* box = margin_box->GetStaticBox();
  margin_top = margin_field(box, m.first.second);
  margin_bottom = margin_field(box, m.second.second);
  margin_left = margin_field(box, m.first.first);
  margin_right = margin_field(box, m.second.first);
  auto* fields = new wxFlexGridSizer(2, 5, 5);
  fields->AddGrowableCol(1);
  const std::pair<const char*, wxTextCtrl*> rows[] = {
      {"上", margin_top}, {"下", margin_bottom}, {"左", margin_left}, {"右", margin_right}};
  for (const auto& [label, field] : rows) {
    fields->Add(new wxStaticText(box, wxID_ANY, wxs(label)), 0, wxALIGN_CENTER_VERTICAL);
    fields->Add(field, 0, wxEXPAND);
  }
  margin_box->Add(fields, 0, wxEXPAND | wxALL, 5);

  auto* paper_box = new wxStaticBoxSizer(wxVERTICAL, this, wxs("用紙サイズ"));
  wxArrayString labels;
  std::vector<int> offered;
  for (const Paper& p : PAPER_ID) {
    labels.Add(wxs(p.label));
    offered.push_back(p.paper);
  }
  paper_choice = new wxComboBox(paper_box->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                labels, wxCB_READONLY);
  paper_choice->SetSelection(static_cast<int>(volmika::paper_row(offered, print.paper)));
  paper_box->Add(paper_choice, 0, wxEXPAND | wxALL, 5);

  auto* orientation_box = new wxStaticBoxSizer(wxVERTICAL, this, wxs("印刷方向"));
  radio_portrait = new wxRadioButton(orientation_box->GetStaticBox(), wxID_ANY, wxs("縦 (Portrait)"), wxDefaultPosition,
                                     wxDefaultSize, wxRB_GROUP);
  radio_landscape = new wxRadioButton(orientation_box->GetStaticBox(), wxID_ANY, wxs("横 (Landscape)"));
  bool landscape = print.landscape;
  radio_portrait->SetValue(!landscape);
  radio_landscape->SetValue(landscape);
  orientation_box->Add(radio_portrait, 0, wxALL, 2);
  orientation_box->Add(radio_landscape, 0, wxALL, 2);

  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(paper_box, 0, wxEXPAND | wxALL, 5);
  right->Add(orientation_box, 0, wxEXPAND | wxALL, 5);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(margin_box, 1, wxEXPAND | wxALL, 5);
  row->Add(right, 0, wxALL, 5);

  btn_ok = new wxButton(this, wxID_OK, wxs("OK"));
  btn_cancel = new wxButton(this, wxID_CANCEL, wxs("キャンセル"));
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(btn_ok, 0, wxALL, 5);
  buttons->Add(btn_cancel, 0, wxALL, 5);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(row, 1, wxEXPAND | wxALL, 10);
  column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
  SetSizer(column);

  btn_ok->Bind(wxEVT_BUTTON, &PrintSetupDialog::on_ok, this);
  // Bound on the dialog, so that Escape and closing the window, which the
  // dialog turns into a cancel click, end it here too.
  Bind(wxEVT_BUTTON, &PrintSetupDialog::on_cancel, this, wxID_CANCEL);
}

wxTextCtrl* PrintSetupDialog::margin_field(wxWindow* parent, int value) {
  return new wxTextCtrl(parent, wxID_ANY, wxs(volmika::int_text(value)), wxDefaultPosition, wxSize(80, -1), wxTE_RIGHT);
}

void PrintSetupDialog::on_ok(wxCommandEvent&) {
  // The margins are read before anything is set, so that a field that does
  // not read leaves paper and orientation as they were when the user then
  // cancels.
  volmika::MarginsReading reading =
      volmika::read_margin_fields(u8(margin_left->GetValue()), u8(margin_top->GetValue()), u8(margin_right->GetValue()),
                                  u8(margin_bottom->GetValue()));
  if (!reading.margins) {
    // The dialog stays open with the field that did not read marked.
    wxTextCtrl* bad[] = {margin_left, margin_top, margin_right, margin_bottom};
    wxTextCtrl* field = bad[static_cast<int>(reading.bad_field)];
    field->SetFocus();
    field->SelectAll();
    return;
  }
  print.landscape = !radio_portrait->GetValue();
  int row = paper_choice->GetSelection();
  print.paper = PAPER_ID[row == wxNOT_FOUND ? 0 : row].paper;
  print.margins = *reading.margins;
  finish(wxID_OK);
}

void PrintSetupDialog::on_cancel(wxCommandEvent&) { finish(wxID_CANCEL); }

void PrintSetupDialog::finish(int code) {
  SetReturnCode(code);
  EndDialog(code);
}
