#include "settings/SettingsCommands.h"

#include <wx/msgdlg.h>

#include <exception>
#include <new>
#include <string>

#include "editing/BulkPlacement.h"
#include "editing/DataGrid.h"
#include "editing/MenuCards.h"
#include "editing/NoteBook.h"
#include "fooddata/nutrient_record.h"
#include "platform/DialogPlacement.h"
#include "platform/SettingsWrite.h"
#include "platform/WorkProgress.h"
#include "platform/WxText.h"
#include "settings/CompSetDialog.h"
#include "settings/PrintSetupDialog.h"
#include "settings/display_settings.h"
#include "workspace/workspace.h"

SettingsCommands::SettingsCommands(volmika::Workspace& workspace, MenuCards& cards, NoteBook& notebook)
    : workspace_(workspace), cards_(cards), notebook_(notebook) {}

void SettingsCommands::display_settings() {
  std::vector<int> chosen;
  {
    CompSetDialog dialog(cards_.cards_window(), workspace_);
    centre_over(dialog, *cards_.cards_window());
    int code = dialog.ShowModal();
    chosen = dialog.checked_items;
    if (code != wxID_OK) return;
  }
  if (chosen == workspace_.displayed_components) return;
  cards_rebuild(chosen);
}

void SettingsCommands::cards_rebuild(const std::vector<int>& components) {
  // An entry still open on the current card is committed first, or the
  // rebuild would drop what the user typed.
  if (DataGrid* current = cards_.current_card(); current && current->IsCellEditControlEnabled()) {
    current->SaveEditControlValue();
    current->DisableCellEditControl();
  }
  std::vector<std::string> names;
  std::vector<std::vector<std::vector<std::string>>> texts;
  for (size_t c = 0; c < cards_.card_count(); ++c) {
    names.push_back(cards_.card_name(c));
    texts.push_back(cards_.card(c)->food_rows_texts());
  }
  std::vector<std::vector<volmika::KeptRow>> kept = volmika::kept_rows(texts, workspace_.catalogue.foodid);

  // The cards are deleted before their foods are placed again: every record
  // must read first, or a food would be lost from its card.
  std::vector<bool> checked(workspace_.catalogue.foodid.size());
  std::string records = workspace_.record_file();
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

  const std::vector<int> old_components = workspace_.displayed_components;
  workspace_.displayed_components = components;
  bool filled = false;
  try {
    WorkProgress progress(cards_.cards_window(), "表示項目", "献立カードを作り直しています。",
                          row_count(kept), workspace_.progress_delay);
    filled = cards_fill(notebook_, names, kept, [&progress](std::size_t done) { return progress.step(done); });
  } catch (const std::bad_alloc&) {
    wxMessageBox(wxs("メモリが足りないため、献立カードを作り直せません。\n表示項目は変更されませんでした。"),
                 wxs("表示項目"), wxOK | wxICON_ERROR);
  }
  // A cancelled rebuild leaves the cards with the components they had.
  if (!filled) {
    workspace_.displayed_components = old_components;
    return;
  }
  // Also marks the work as unsaved, with or without foods on the cards.
  cards_.status_refresh();
}

void SettingsCommands::print_settings() {
  PrintSetupDialog dialog(cards_.cards_window(), workspace_.print);
  centre_over(dialog, *cards_.cards_window());
  if (dialog.ShowModal() != wxID_OK) return;
  workspace_.print_settings_to_store();
  // The new print settings still apply for this run when the file cannot be written.
  write_settings(workspace_.settings);
}
