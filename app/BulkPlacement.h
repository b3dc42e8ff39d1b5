// Many foods are placed at once (opening a menu file, rebuilding the cards
// for other components): the notebook is frozen and the grids leave fitting,
// totals and colouring to the end, whatever happens on the way.
#pragma once

#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "editing/NoteBook.h"
#include "settings/display_settings.h"

class BulkPlacement {
 public:
  explicit BulkPlacement(MainFrame* frame) : frame_(frame) {
    frame_->notebook->Freeze();
    frame_->bulk_placement = true;
  }
  ~BulkPlacement() {
    frame_->bulk_placement = false;
    frame_->notebook->Thaw();
  }
  BulkPlacement(const BulkPlacement&) = delete;
  BulkPlacement& operator=(const BulkPlacement&) = delete;

 private:
  MainFrame* frame_;
};

// Replaces every card of `frame` by the cards `names` with their `rows`, in
// order: each food at its weight, a blank row where a row has no food or its
// food cannot be placed, so every card keeps its row count and order. Card 0
// is selected at the end; the status bar is left to the caller.
void cards_fill(MainFrame* frame, const std::vector<std::string>& names,
                const std::vector<std::vector<volmika::KeptRow>>& rows);
