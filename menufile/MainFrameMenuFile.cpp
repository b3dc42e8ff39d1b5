// Opening and saving menu files from the main window.
#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include <cstring>
#include <exception>
#include <optional>

#include "app/BulkPlacement.h"
#include "app/MainFrame.h"
#include "app/Statusbar.h"
#include "app/WxText.h"
#include "editing/DataGrid.h"
#include "editing/NoteBook.h"
#include "fooddata/catalogue.h"
#include "menufile/menu_format.h"
#include "menufile/menu_limits.h"
#include "platform/file_io.h"
#include "platform/SaveDialogPath.h"
#include "platform/paths.h"
#include "text/text.h"

namespace {

void file_error(const std::string& message) { wxMessageBox(wxs(message), wxs("献立ファイル"), wxOK | wxICON_ERROR); }

}  // namespace

bool MainFrame::menu_open(const std::string& path) {
  int error = 0;
  auto bytes = volmika::read_file(path, &error, volmika::max_menu_file_bytes);
  if (!bytes) {
    file_error("献立ファイル " + volmika::shown_text(path, std::string::npos) + " を読み込めません（" +
               volmika::read_failure_reason(error) + "）。");
    return false;
  }
  volmika::MenuFile menu;
  try {
    menu = volmika::parse_menu_file(*bytes, comp_info.size());
  } catch (const volmika::MenuReadError& e) {
    file_error(std::string(e.what()) + "\n" + volmika::shown_text(path, std::string::npos));
    return false;
  }

  if (!menu.magic_ok)
    wxMessageBox(
        wxs("この献立ファイルはVOLMIKA Ver.1.0で作成されていません。\nすべてを正常に読み込めない可能性があります。"),
        wxs("Exclamation"), wxOK | wxICON_EXCLAMATION);
  // Each row's food and weight, told about before any card changes.
  std::vector<std::string> names;
  std::vector<std::vector<volmika::KeptRow>> rows;
  for (const volmika::MenuCard& card : menu.cards) {
    names.push_back(card.name);
    if (const std::string ignored = volmika::ignored_fields_message(card); !ignored.empty())
      wxMessageBox(wxs(ignored), wxs("献立ファイル"), wxOK | wxICON_EXCLAMATION);
    std::vector<volmika::KeptRow>& kept = rows.emplace_back();
    for (const volmika::MenuRow& row : card.rows) {
      const volmika::RowPlacement placed = volmika::row_placement(row, card.name, food_numbers);
      if (!placed.message.empty())
        wxMessageBox(wxs(placed.message), wxs(placed.caption), wxOK | wxICON_EXCLAMATION);
      kept.push_back(placed.food ? volmika::KeptRow{*placed.food, placed.weight} : volmika::KeptRow{});
    }
  }

  file_path = path;
  if (menu.magic_ok) disp_comp_id = menu.components;
  cards_fill(this, names, rows);
  title_set(path);
  statusbar->status_update();
  edited_flag = false;
  return true;
}

bool MainFrame::menu_save(bool flag) {
  std::string target = file_path;
  if (flag || file_path == "undefined") {
    std::string proposed = file_path == "undefined" ? "undefined" : volmika::base_name(file_path);
    wxFileDialog dialog(nullptr, wxs("献立ファイルを名前を付けて保存"), wxEmptyString, wxs(proposed),
                        "VOLMIKA files (*.vmn)|*.vmn", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() == wxID_CANCEL) return false;
    const std::optional<std::string> chosen = save_dialog_path(dialog, ".vmn");
    if (!chosen) return false;
    target = *chosen;
  }

  std::vector<volmika::MenuCard> cards;
  for (size_t c = 0; c < card_count(); ++c) {
    DataGrid* grid = card(c);
    volmika::MenuCard menu_card{u8(notebook->GetPageText(c)), {}};
    for (int row = 1; row < grid->GetNumberRows() - 1; ++row)
      menu_card.rows.push_back({grid->cell_text(row, 0), grid->cell_text(row, 2)});
    cards.push_back(std::move(menu_card));
  }
  try {
    volmika::replace_file(target, volmika::menu_file_bytes(disp_comp_id, cards));
  } catch (const std::exception& e) {
    file_error("献立ファイルを保存できませんでした。\n" + std::string(e.what()));
    return false;
  }
  file_path = target;
  title_set(file_path);
  edited_flag = false;
  return true;
}

void MainFrame::title_set(const std::string& path) { SetTitle(wxs(TITLE_PREFIX + volmika::base_name(path))); }
