#include "editing/Caluculator.h"

#include <wx/button.h>
#include <wx/panel.h>

#include <exception>

#include "editing/MenuCards.h"
#include "workspace/workspace.h"
#include "platform/WxText.h"
#include "editing/DataGrid.h"
#include "editing/calculator_display.h"
#include "fooddata/catalogue.h"

const std::vector<Caluculator::CalInfo> Caluculator::CAL_INFO = {
    {0, {9, 210}, {76, 35}, "0", "0", WXK_NUMPAD0},
    {1, {9, 169}, {35, 35}, "1", "1", WXK_NUMPAD1},
    {2, {50, 169}, {35, 35}, "2", "2", WXK_NUMPAD2},
    {3, {91, 169}, {35, 35}, "3", "3", WXK_NUMPAD3},
    {4, {9, 128}, {35, 35}, "4", "4", WXK_NUMPAD4},
    {5, {50, 128}, {35, 35}, "5", "5", WXK_NUMPAD5},
    {6, {91, 128}, {35, 35}, "6", "6", WXK_NUMPAD6},
    {7, {9, 87}, {35, 35}, "7", "7", WXK_NUMPAD7},
    {8, {50, 87}, {35, 35}, "8", "8", WXK_NUMPAD8},
    {9, {91, 87}, {35, 35}, "9", "9", WXK_NUMPAD9},
    {10, {91, 210}, {35, 35}, "\u30FB", ".", WXK_NUMPAD_DECIMAL},
    {11, {50, 46}, {35, 35}, "\u00F7", "/", WXK_NUMPAD_DIVIDE},
    {12, {91, 46}, {35, 35}, "\u00D7", "*", WXK_NUMPAD_MULTIPLY},
    {13, {132, 46}, {35, 35}, "\u30FC", "-", WXK_NUMPAD_SUBTRACT},
    {14, {132, 87}, {35, 35}, "\uFF0B", "+", WXK_NUMPAD_ADD},
    {15, {132, 128}, {35, 35}, "\uFF1D", "", WXK_NUMPAD_ENTER},
    {16, {132, 169}, {35, 76}, "OK", "", WXK_RETURN},
    {17, {9, 46}, {35, 35}, "C", "", WXK_BACK},
    {18, {9, 271}, {76, 30}, "廃棄率\uFF0B", "", WXK_UP},
    {19, {91, 271}, {76, 30}, "廃棄率\u30FC", "", WXK_DOWN},
};

Caluculator::Caluculator(DataGrid* parent, const std::string& value, const std::string& id)
    : wxDialog(parent, wxID_ANY, wxs("電卓"), wxDefaultPosition, wxSize(175, 340)),
      parent(parent),
      result(value),
      fid(id) {
  auto* panel = new wxPanel(this);
  display = new wxTextCtrl(panel, wxID_ANY, wxs(value), wxPoint(9, 5), wxSize(158, 25), wxTE_RIGHT);
  for (const CalInfo& info : CAL_INFO) {
    auto* button = new wxButton(panel, info.id, wxs(info.label), info.position, info.size);
    button->Bind(wxEVT_BUTTON, &Caluculator::on_button, this);
    keydic[info.key] = info.id;
    if (*info.append) chardic[static_cast<unsigned char>(info.append[0])] = info.id;
  }
  chardic['='] = EQUALS;
  label = new wxStaticText(panel, wxID_ANY, wxs("廃棄率による加算と減算"), wxPoint(30, 252));
  Bind(wxEVT_CHAR_HOOK, &Caluculator::on_key, this);
}

bool Caluculator::refuse_get(double* refuse) const {
  const volmika::Workspace& workspace = parent->workspace;
  const std::optional<int> index = workspace.food_numbers.find(fid);
  if (!index) return false;
  try {
    *refuse = parent->food_get(*index, 100.0).at(0) / 100.0;
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

void Caluculator::display_set(const std::string& text) { display->ChangeValue(wxs(text)); }

void Caluculator::on_button(wxCommandEvent& event) {
  double q = 0.0;
  if (!refuse_get(&q)) return;
  const int id = event.GetId();
  const std::string text = u8(display->GetValue());
  switch (id) {
    case EQUALS:
      display_set(volmika::display_after_equals(text));
      break;
    case OK: {
      volmika::OkOutcome ok = volmika::display_after_ok(text);
      display_set(ok.display);
      if (ok.weight) result = *ok.weight;
      calculator_close(wxID_OK);
      break;
    }
    case CLEAR:
      display_set("");
      break;
    case REFUSE_ADDED:
      display_set(volmika::display_after_refuse_added(text, q));
      break;
    case REFUSE_REMOVED:
      display_set(volmika::display_after_refuse_removed(text, q));
      break;
    default:
      if (id >= 0 && id < static_cast<int>(CAL_INFO.size())) display_set(text + CAL_INFO[id].append);
      break;
  }
}

void Caluculator::on_key(wxKeyEvent& event) {
  // Every key ends here: the display cannot be typed into.
  const int code = event.GetKeyCode();
  if (code == WXK_ESCAPE) return calculator_close(wxID_CANCEL);
  int id = -1;
  const auto key = keydic.find(code);
  if (key != keydic.end()) {
    id = key->second;
  } else if (!event.ControlDown() && !event.AltDown()) {
    // The main keyboard row: the key code is the unshifted key ('8' for
    // Shift+8), GTK's key symbol the character typed ('*'), whatever the layout.
    const auto typed = chardic.find(static_cast<int>(event.GetRawKeyCode()));
    if (typed != chardic.end()) id = typed->second;
  }
  if (id < 0) return;
  wxCommandEvent press(wxEVT_BUTTON, id);
  on_button(press);
}

void Caluculator::calculator_close(int code) {
  if (IsModal()) {
    EndModal(code);
  } else {
    SetReturnCode(code);
    Hide();
  }
}
