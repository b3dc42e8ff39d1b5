#include "editing/NameDialog.h"

#include "app/MainFrame.h"
#include "app/WxText.h"
#include "editing/DataGrid.h"
#include "editing/IndexDialog.h"

NameDialog::NameDialog(IndexDialog* parent, int selected_id)
    : SelectionList(parent, wxs(IndexDialog::INDEX_NAME[selected_id]),
                    wxPoint(parent->parent->cfg->fF_position.first, parent->parent->cfg->fF_position.second),
                    wxSize(parent->parent->cfg->fF_size.first, parent->parent->cfg->fF_size.second),
                    wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP | wxRESIZE_BORDER),
      parent(parent),
      selected_id(selected_id) {}

MainFrame* NameDialog::mainframe() const { return parent->parent; }

void NameDialog::choose() {
  selected_food = listbox->GetSelection();
  if (selection_or_complain() < 0) return;
  volmika::GroupSlice slice = volmika::group_slice(mainframe()->group_count, selected_id);
  // Whatever card is current at this moment gets the food.
  mainframe()->current_card()->food_set(static_cast<long long>(slice.start + selected_food), 100.0);
}

void NameDialog::geometry_store() {
  MainFrame* frame = mainframe();
  frame->cfg->fF_position = {GetScreenPosition().x, GetScreenPosition().y};
  frame->cfg->fF_size = {GetSize().x, GetSize().y};
}

void NameDialog::close_list() {
  geometry_store();
  settings_write(mainframe());
  if (mainframe()->namedialog == this) mainframe()->namedialog = nullptr;
  Destroy();
}
