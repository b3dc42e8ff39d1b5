#include "app/Statusbar.h"

#include "app/MainFrame.h"
#include "app/WxText.h"
#include "editing/CardTable.h"
#include "editing/DataGrid.h"
#include "editing/card_texts.h"

Statusbar::Statusbar(MainFrame* parent) : wxStatusBar(parent, wxID_ANY, wxSTB_SIZEGRIP), parent(parent) {
  const int widths[4] = {-1, -1, -1, -1};
  SetFieldsCount(4, widths);
  SetStatusText(wxs(volmika::food_count_text(0)), 1);
  SetStatusText(wxs(volmika::total_weight_text(0.0)), 2);
  SetStatusText(wxs(volmika::component_count_text(parent->disp_comp_id.size())), 3);
}

void Statusbar::status_update() {
  // The weights come already read from each card's cells, in card and row
  // order, so the sum is the one the cells would give.
  volmika::StatusTotals totals;
  for (size_t c = 0; c < parent->card_count(); ++c) CardTable::of(parent->card(c)).sums.add_foods_to(totals);
  SetStatusText(wxs(volmika::food_count_text(totals.food_count)), 1);
  SetStatusText(wxs(volmika::total_weight_text(totals.total_weight)), 2);
  SetStatusText(wxs(volmika::component_count_text(parent->disp_comp_id.size())), 3);
  parent->edited_flag = true;
}
