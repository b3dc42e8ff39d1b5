// The cards as the windows other than the main window see them: the main
// window implements this, and hands it (with the Workspace) to every window
// and dialog that reads or changes the cards.
#pragma once

#include <cstddef>
#include <string>

#include "workspace/command_table.h"

class DataGrid;
class wxWindow;

class MenuCards {
 public:
  virtual ~MenuCards() = default;

  // The card grid of the selected page; null when there is none.
  virtual DataGrid* current_card() const = 0;
  // The cards in notebook order, with their names.
  virtual size_t card_count() const = 0;
  virtual DataGrid* card(size_t index) const = 0;
  virtual std::string card_name(size_t index) const = 0;
  // Recounts the status bar over all cards and marks the work as unsaved.
  virtual void status_refresh() = 0;
  // Places food `food` at `weight` grams on the current card; false (the
  // reason shown) when its record cannot be read.
  virtual bool place_on_current_card(size_t food, double weight) = 0;
  // True while many foods are placed at once: the grids then leave fitting,
  // totals and the status refresh to the end.
  virtual bool bulk_placement() const = 0;
  // Runs a command of the menu bar, as its menu entry would.
  virtual void run_command(volmika::Command command) = 0;
  // The window that dialogs over the cards are placed on.
  virtual wxWindow* cards_window() = 0;
};
