// The food name list: the foods of one group, each with its food number;
// choosing one places it at 100.0 g on the current card. Reused for every group chosen while it is
// shown; it destroys itself when closed.
#pragma once

#include "editing/SelectionList.h"

class IndexDialog;

class NameDialog : public SelectionList {
 public:
  NameDialog(IndexDialog* parent, int selected_id);

  // Keeps this list's position and outer size in the settings store (the
  // caller writes it).
  void geometry_store();
  // Widens the list (never beyond its display) so that the longest entry
  // shows whole.
  void widen_to_entries();

  IndexDialog* parent;
  int selected_id;
  int selected_food = -1;

 protected:
  void choose() override;
  void close_list() override;

};
