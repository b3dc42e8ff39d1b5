// Many foods are placed at once (opening a menu file, rebuilding the cards
// for other components): the notebook is frozen and the grids leave fitting,
// totals and colouring to the end, whatever happens on the way.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "editing/NoteBook.h"
#include "settings/display_settings.h"

class BulkPlacement {
 public:
  explicit BulkPlacement(NoteBook& notebook) : notebook_(notebook) {
    notebook_.Freeze();
    notebook_.bulk_placement = true;
  }
  ~BulkPlacement() {
    notebook_.bulk_placement = false;
    notebook_.Thaw();
  }
  BulkPlacement(const BulkPlacement&) = delete;
  BulkPlacement& operator=(const BulkPlacement&) = delete;

 private:
  NoteBook& notebook_;
};

// Replaces every card of `notebook` by the cards `names` with their `rows`, in
// order: each food at its weight, a blank row where a row has no food or its
// food cannot be placed, so every card keeps its row count and order. Card 0
// is selected at the end; the status bar is left to the caller.
//
// `go_on` is asked after each row with the number of rows placed so far; when
// it says false (the user cancelled), or anything throws, the new cards are
// dropped and the old ones stay as they were. Returns whether the cards were
// replaced.
bool cards_fill(NoteBook& notebook, const std::vector<std::string>& names,
                const std::vector<std::vector<volmika::KeptRow>>& rows,
                const std::function<bool(std::size_t rows_done)>& go_on = {});

// The number of rows of all cards of `rows`: the steps of cards_fill.
std::size_t row_count(const std::vector<std::vector<volmika::KeptRow>>& rows);
