// Many foods are placed at once (opening a menu file, rebuilding the cards
// for other components): the notebook is frozen and the grids leave fitting,
// totals and colouring to the end, whatever happens on the way.
#pragma once

#include "app/MainFrame.h"
#include "editing/NoteBook.h"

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
