#include "app/Statusbar.h"

#include "editing/CardTable.h"
#include "editing/DataGrid.h"
#include "editing/MenuCards.h"
#include "editing/card_texts.h"
#include "platform/WxText.h"
#include "workspace/workspace.h"

Statusbar::Statusbar(wxWindow* parent, volmika::Workspace& workspace, const MenuCards& cards)
    : wxStatusBar(parent, wxID_ANY, wxSTB_SIZEGRIP), workspace_(workspace), cards_(cards) {
  const int widths[4] = {-1, -1, -1, -1};
  SetFieldsCount(4, widths);
  SetStatusText(wxs(volmika::food_count_text(0)), 1);
  SetStatusText(wxs(volmika::total_weight_text(0.0)), 2);
  SetStatusText(wxs(volmika::component_count_text(workspace_.displayed_components.size())), 3);
}

void Statusbar::status_update() {
  // The weights come already read from each card's cells, in card and row
  // order, so the sum is the one the cells would give.
  volmika::StatusTotals totals;
  for (size_t c = 0; c < cards_.card_count(); ++c) CardTable::of(cards_.card(c)).sums.add_foods_to(totals);
  SetStatusText(wxs(volmika::food_count_text(totals.food_count)), 1);
  SetStatusText(wxs(volmika::total_weight_text(totals.total_weight)), 2);
  SetStatusText(wxs(volmika::component_count_text(workspace_.displayed_components.size())), 3);
  workspace_.unsaved = true;
}
