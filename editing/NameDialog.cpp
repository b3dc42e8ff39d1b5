#include "editing/NameDialog.h"

#include "editing/IndexDialog.h"
#include "editing/MenuCards.h"
#include "platform/DisplayFit.h"
#include "platform/SettingsWrite.h"
#include "platform/WxText.h"
#include "workspace/workspace.h"

NameDialog::NameDialog(IndexDialog* parent, int selected_id)
    : SelectionList(parent, wxs(IndexDialog::INDEX_NAME[selected_id]),
                    fitted_to_displays(parent->workspace.settings.fF_position, parent->workspace.settings.fF_size),
                    wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP | wxRESIZE_BORDER),
      parent(parent),
      selected_id(selected_id) {}

void NameDialog::choose() {
  selected_food = listbox->GetSelection();
  if (selection_or_complain() < 0) return;
  volmika::GroupSlice slice = volmika::group_slice(parent->workspace.catalogue.group_count, selected_id);
  // Whatever card is current at this moment gets the food.
  parent->cards.place_on_current_card(static_cast<size_t>(slice.start + selected_food), 100.0);
}

void NameDialog::geometry_store() {
  volmika::ConfigMgr& settings = parent->workspace.settings;
  settings.fF_position = {GetScreenPosition().x, GetScreenPosition().y};
  settings.fF_size = {GetSize().x, GetSize().y};
}

void NameDialog::close_list() {
  geometry_store();
  // A failure has been shown; the list still closes.
  write_settings(parent->workspace.settings);
  if (parent->names_ == this) parent->names_ = nullptr;
  Destroy();
}
