// The weight calculator: a small modal keypad that computes a new weight for
// one food row, with keys that add or remove the food's refuse.
#pragma once

#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "editing/weight_expression.h"

class DataGrid;

class Caluculator : public wxDialog {
 public:
  // One button: id, position and size in client pixels, label, the text it
  // appends to the display ("" for none) and the key that presses it.
  struct CalInfo {
    int id;
    wxPoint position;
    wxSize size;
    const char* label;
    const char* append;
    int key;
  };
  static const std::vector<CalInfo> CAL_INFO;

  enum ButtonId { EQUALS = 15, OK = 16, CLEAR = 17, REFUSE_ADDED = 18, REFUSE_REMOVED = 19 };

  // `value` is the row's weight text, `id` its food number.
  Caluculator(DataGrid* parent, const std::string& value, const std::string& id);

  void on_button(wxCommandEvent& event);
  void on_key(wxKeyEvent& event);

  DataGrid* parent;
  // The weight text passed in until OK produces a weight to store.
  std::variant<std::string, volmika::CalcValue> result;
  // Button ids by key code (keypad and special keys) and by the character a
  // main-row key types ("0" to "9", ".", "+", "-", "*", "/", "=").
  std::map<int, int> keydic;
  std::map<int, int> chardic;
  std::string fid;
  wxTextCtrl* display;
  wxStaticText* label;

 private:
  // The food's refuse rate as a fraction; false when its record cannot be read.
  bool refuse_get(double* refuse) const;
  void display_set(const std::string& text);
  // Ends the modal loop (or hides the dialog when it is not shown modally).
  void calculator_close(int code);
};
