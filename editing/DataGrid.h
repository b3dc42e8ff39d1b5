// The grid of one menu card: row 0 the total row, then food rows and blank
// rows, and always a trailing blank row. The cells are the card's only record.
#pragma once

#include <wx/grid.h>

#include <string>
#include <vector>

class MenuCards;
class NoteBook;
namespace volmika {
class Workspace;
}

class DataGrid : public wxGrid {
 public:
  DataGrid(NoteBook* parent, volmika::Workspace& workspace, MenuCards& cards);

  void row_add(DataGrid* grid);
  void row_remove();

  // Places a food on the current card. A double weight is written as number
  // text, an integer weight (from the weight calculator) as plain decimal.
  // Returns false, with nothing changed, when the record cannot be read; the
  // error has then been shown.
  bool food_set(long long seek, double weight);
  bool food_set(long long seek, long long weight);

  // The food's nutrient values scaled to `weight` grams. Throws
  // volmika::RecordError when the record cannot be read.
  std::vector<double> food_get(long long seek, double weight) const;

  // Recomputes the current card's total row and refreshes the status bar.
  void sum_update();

  wxPoint cellscreenposition_get(DataGrid* grid, int row, int col) const;

  void on_cell_select(wxGridEvent& event);
  void on_cell_changing(wxGridEvent& event);
  void on_cell_changed(wxGridEvent& event);
  void on_right_click(wxGridEvent& event);
  // Return, Enter or Tab ending an entry: commits it first, and leaves the
  // cursor on the weight cell when the entry placed a food there.
  void on_key_down(wxKeyEvent& event);

  // This grid's total row from its food rows (no status refresh).
  void totals_update();
  // Column widths fitted to labels and texts, kept as minimum widths. A card
  // out of sight is fitted when it is shown (the notebook fits every card it
  // shows): measuring the texts is most of what opening a large menu costs.
  void columns_fit();
  // Cursor colouring for cell (row, col): the one blue cell of rows 1 on.
  void cursor_colour(int row, int col);
  // Cell texts of rows 1 to n-2.
  std::vector<std::vector<std::string>> food_rows_texts() const;
  std::string cell_text(int row, int col) const;

  NoteBook* parent;
  volmika::Workspace& workspace;
  MenuCards& cards;
  DataGrid* current_grid = nullptr;
  std::string previous_value;
  // Set when a committed food number or alias placed its food: the key that
  // ended the entry then does not move the cursor off the new weight cell.
  bool placed_by_entry = false;

 private:
  bool place(long long seek, double weight, const std::string& weight_text);
  // The placement itself; on a failed record read it changes nothing and
  // leaves the reason in `error`.
  bool place_quietly(long long seek, double weight, const std::string& weight_text, std::string* error);
  // Brings the column widths to what fitting every cell would give, measuring
  // only the cells that changed since the last call.
  void widths_apply();
  // Sets the widths that the measured texts and the labels call for.
  void widths_set();
  void previous_restore(int row, int col);
  // The weight of row r for a re-placement: its weight cell, or 100.0.
  double row_weight(int row) const;

  // Label text widths, measured once; the widths last fitted per column.
  std::vector<int> label_widths;
  std::vector<int> fitted_widths;
};
