// The settings commands of the menu bar: the displayed components (with the
// rebuild of every card) and the print settings.
#include <wx/msgdlg.h>

#include <exception>

#include "app/BulkPlacement.h"
#include "app/MainFrame.h"
#include "app/Menubar.h"
#include "app/Statusbar.h"
#include "app/WxText.h"
#include "app/dialog_placement.h"
#include "editing/DataGrid.h"
#include "editing/NoteBook.h"
#include "fooddata/nutrient_record.h"
#include "settings/CompSetDialog.h"
#include "settings/PrintSetupDialog.h"
#include "settings/display_settings.h"

namespace {

void centre_over(wxDialog& dialog, const MainFrame* frame) {
  wxPoint position = frame->GetPosition();
  wxSize owner = frame->GetSize();
  wxSize size = dialog.GetSize();
  volmika::IntPair at = volmika::centred_position({position.x, position.y}, {owner.x, owner.y}, {size.x, size.y});
  dialog.SetPosition(wxPoint(at.first, at.second));
}

}  // namespace

void Menubar::comp_set() {
  std::vector<int> chosen;
  {
    CompSetDialog dialog(parent);
    centre_over(dialog, parent);
    int code = dialog.ShowModal();
    chosen = dialog.checked_items;
    if (code != wxID_OK) return;
  }
  if (chosen == parent->disp_comp_id) return;
  cards_rebuild(chosen);
}

void Menubar::cards_rebuild(const std::vector<int>& components) {
  // An entry still open on the current card is committed first, or the
  // rebuild would drop what the user typed.
  if (DataGrid* current = parent->current_card(); current && current->IsCellEditControlEnabled()) {
    current->SaveEditControlValue();
    current->DisableCellEditControl();
  }
  std::vector<std::string> names;
  std::vector<std::vector<std::vector<std::string>>> texts;
  for (size_t c = 0; c < parent->card_count(); ++c) {
    names.push_back(u8(parent->notebook->GetPageText(c)));
    texts.push_back(parent->card(c)->food_rows_texts());
  }
  std::vector<std::vector<volmika::KeptRow>> kept = volmika::kept_rows(texts, parent->foodid);

  // The cards are deleted before their foods are placed again: every record
  // must read first, or a food would be lost from its card.
  std::vector<bool> checked(parent->foodid.size());
  std::string records = volmika::record_file_path(parent->current_dir);
  try {
    for (const auto& card : kept) {
      for (const volmika::KeptRow& row : card) {
        if (row.blank() || checked[row.food]) continue;
        volmika::read_food_record(records, row.food, 100.0);
        checked[row.food] = true;
      }
    }
  } catch (const std::exception& e) {
    wxMessageBox(wxs(std::string(e.what()) + "\n表示項目は変更されませんでした。"), wxs("食品データエラー"),
                 wxOK | wxICON_ERROR);
    return;
  }

  parent->disp_comp_id = components;
  cards_fill(parent, names, kept);
  // Also marks the work as unsaved, with or without foods on the cards.
  parent->statusbar->status_update();
}

void Menubar::print_setup() {
  PrintSetupDialog dialog(parent);
  centre_over(dialog, parent);
  if (dialog.ShowModal() != wxID_OK) return;
  volmika::ConfigMgr& cfg = *parent->cfg;
  cfg.p_paper = parent->print_data.GetPaperId();
  cfg.p_landscape = parent->print_data.GetOrientation() == wxLANDSCAPE;
  cfg.p_margins = parent->margins;
  try {
    cfg.save_settings();
  } catch (const std::exception& e) {
    // The new print settings still apply for this run.
    wxMessageBox(wxs(std::string("設定を保存できませんでした。\n") + e.what()), wxs("VOLMIKA Ver.1.0"),
                 wxOK | wxICON_ERROR);
  }
}
