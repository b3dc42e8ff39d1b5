#include "editing/IndexDialog.h"

#include "app/MainFrame.h"
#include "app/WxText.h"
#include "editing/NameDialog.h"

const std::array<const char*, volmika::GROUP_COUNT>& IndexDialog::INDEX_NAME = volmika::INDEX_NAME;

IndexDialog::IndexDialog(MainFrame* parent)
    : SelectionList(parent, wxs("食品群一覧"), wxPoint(parent->cfg->iF_position.first, parent->cfg->iF_position.second),
                    wxSize(190, 418), wxDEFAULT_DIALOG_STYLE | wxSTAY_ON_TOP),
      parent(parent) {
  for (const char* name : INDEX_NAME) listbox->Append(wxs(name));
}

void IndexDialog::choose() {
  int position = selection_or_complain();
  if (position < 0) return;
  selected_id = position;
  volmika::GroupSlice slice = volmika::group_slice(parent->group_count, selected_id);
  foods.assign(parent->foodname.begin() + slice.start, parent->foodname.begin() + slice.start + slice.count);
  wxArrayString names;
  for (const std::string& name : foods) names.Add(wxs(name));

  NameDialog* list = parent->namedialog;
  if (list && list->IsShown()) {
    list->listbox->Set(names);
    list->selected_id = selected_id;
    list->SetTitle(wxs(INDEX_NAME[selected_id]));
    list->Raise();
    return;
  }
  list = new NameDialog(this, selected_id);
  parent->namedialog = list;
  list->listbox->Set(names);
  list->Show();
}

void IndexDialog::close_list() {
  NameDialog* list = parent->namedialog;
  if (list && list->IsShown()) {
    list->geometry_store();
    list->Destroy();
  }
  parent->cfg->iF_position = {GetScreenPosition().x, GetScreenPosition().y};
  settings_write(parent);
  parent->indexdialog = nullptr;
  parent->namedialog = nullptr;
  Destroy();
}
