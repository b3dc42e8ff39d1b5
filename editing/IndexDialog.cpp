#include "editing/IndexDialog.h"

#include "app/MainFrame.h"
#include "app/WxText.h"
#include "editing/NameDialog.h"

const std::array<const char*, volmika::GROUP_COUNT> IndexDialog::INDEX_NAME = {
    "1. 穀類",
    "2. いも及びでん粉類",
    "3. 砂糖及び甘味類",
    "4. 豆類",
    "5. 種実類",
    "6. 野菜類",
    "7. 果実類",
    "8. きのこ類",
    "9. 藻類",
    "10. 魚介類",
    "11. 肉類",
    "12. 卵類",
    "13. 乳類",
    "14. 油脂類",
    "15. 菓子類",
    "16. し好飲料類",
    "17. 調味料及び香辛料類",
    "18. 調理済み流通食品類",
};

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
