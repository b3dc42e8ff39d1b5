#include "app/Menubar.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>

#include "app/FileDialogPath.h"
#include "app/MainFrame.h"
#include "app/Statusbar.h"
#include "app/WxText.h"
#include "editing/NoteBook.h"
#include "reports/CalcWindow.h"

const std::vector<Menubar::Menu> Menubar::MENU_INFO = {
    {"ファイル(&F)",
     {{1, "新規作成(&N)\tCtrl+N", "", ""},
      {2, "開く(&O)…\tCtrl+O", "open.png", "ファイルを開く"},
      {3, "閉じる(&C)\tCtrl+X", "", ""},
      {-1, "", "", ""},
      {4, "上書き保存(&S)\tCtrl+S", "save.png", "上書き保存"},
      {5, "名前を付けて保存(&A)…", "", ""},
      {-1, "", "", ""},
      {6, "終了(&X)", "", ""}}},
    {"編集(&E)",
     {{11, "食材選択(&S)\tCtrl+F", "select.png", "食材選択"},
      {12, "食材削除(&D)…\tShift+Del", "remove.png", "食材削除"},
      {13, "行挿入(&I)\tCtrl+I", "insert.png", "行挿入"},
      {-1, "", "", ""},
      {14, "コピー(&C)\tCtrl+C", "", ""},
      {15, "貼り付け(&P)\tCtrl+V", "", ""},
      {16, "すべてを選択(&A)\tCtrl+A", "", ""},
      {17, "選択食材一括削除(&Z)", "", ""},
      {-1, "", "", ""},
      {18, "献立名設定(&N)", "", ""},
      {-1, "", "", ""},
      {19, "献立カード追加&X)\tCtrl+W", "", ""},
      {20, "献立カード削除(&Y)…\tCtrl+Del", "", ""}}},
    {"計算･印刷(&C)", {{21, "献立の計算･印刷(&T)…\tCtrl+T", "calculator.png", "献立の計算･印刷"}}},
    {"設定(&O)",
     {{31, "表示設定(&D)…", "", ""},
      {32, "印刷設定(&P)", "", ""},
      {-1, "", "", ""},
      {33, "ツールバー表示(&T)", "", ""}}},
    {"ヘルプ(&H)", {{41, "ヘルプの表示(&V)", "", ""}, {-1, "", "", ""}, {42, "VOLMIKAについて(&A)", "", ""}}},
};

const std::vector<std::pair<int, int>> Menubar::MENU_INFO_PARTS = {{1, 0}, {1, 1}, {1, 2}, {2, 0}, {0, 1}, {0, 4}};

const std::vector<int> Menubar::CONTEXT_MENU_PARTS = {0, 1, 2, 4, 5, 9};

Menubar::Menubar(MainFrame* parent) : parent(parent) {
  for (const Menu& m : MENU_INFO) {
    auto* menu = new wxMenu;
    for (const Entry& e : m.entries) {
      if (e.id == -1)
        menu->AppendSeparator();
      else if (e.id == 33)
        menu->AppendCheckItem(e.id, wxs(e.label));
      else
        menu->Append(e.id, wxs(e.label));
    }
    Append(menu, wxs(m.title));
  }
  Check(33, parent->cfg->mF_toolbar);
  Bind(wxEVT_MENU, &Menubar::menu_click, this);
}

void Menubar::menu_click(wxCommandEvent& event) {
  switch (event.GetId()) {
    case 1:
      if (discard_confirmed()) cards_renew(5);
      break;
    case 2:
      if (discard_confirmed()) menu_file_open();
      break;
    case 3:
      if (discard_confirmed()) cards_renew(1);
      break;
    case 4:
      parent->menu_save(false);
      break;
    case 5:
      parent->menu_save(true);
      break;
    case 6:
      parent->on_close(nullptr);
      break;
    case 21:
      (new CalcWindow(parent))->Show();
      break;
    case 31:
      comp_set();
      break;
    case 32:
      print_setup();
      break;
    case 33:
      toolbar_toggle();
      break;
    default:
      // Commands whose windows are not built yet, and unknown ids, do nothing.
      break;
  }
}

bool Menubar::discard_confirmed() {
  if (!parent->edited_flag) return true;
  wxMessageDialog prompt(nullptr, wxs("作成中の献立を廃棄しますか。"), wxs("VOLMIKA"), wxYES_NO | wxICON_EXCLAMATION);
  prompt.SetYesNoLabels(wxs("&廃棄"), wxs("&キャンセル"));
  return prompt.ShowModal() != wxID_NO;
}

void Menubar::cards_renew(int count) {
  parent->notebook->DeleteAllPages();
  for (int i = 0; i < count; ++i) parent->notebook->tab_add(parent);
  parent->notebook->SetSelection(0);
  parent->statusbar->status_update();
  parent->edited_flag = false;
}

void Menubar::menu_file_open() {
  wxFileDialog dialog(nullptr, wxs("献立ファイルを読み込む"), wxEmptyString, wxEmptyString,
                      "VOLMIKA files (*.vmn)|*.vmn", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() == wxID_CANCEL) return;
  parent->menu_open(chosen_path(dialog));
}

void Menubar::toolbar_toggle() {
  wxToolBar* toolbar = parent->toolbar;
  toolbar->Show(!toolbar->IsShown());
  Check(33, toolbar->IsShown());
  parent->Layout();
  parent->SendSizeEvent();
}
