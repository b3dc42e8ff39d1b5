#include "app/MainFrame.h"

#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>

#include <cstring>
#include <exception>

#include "app/Menubar.h"
#include "app/StandardTexts.h"
#include "app/Statusbar.h"
#include "app/WxText.h"
#include "app/window_geometry.h"
#include "editing/DataGrid.h"
#include "editing/NoteBook.h"
#include "platform/paths.h"
#include "settings/value_texts.h"

namespace {

// The stored main window geometry brought onto the displays now attached.
wxRect fitted_geometry(const volmika::IntPair& position, const volmika::IntPair& size) {
  std::vector<volmika::ScreenRect> displays;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
    const wxRect area = wxDisplay(i).GetClientArea();
    volmika::ScreenRect r{area.x, area.y, area.width, area.height};
    // The primary display comes first: a window on no display goes there.
    if (wxDisplay(i).IsPrimary())
      displays.insert(displays.begin(), r);
    else
      displays.push_back(r);
  }
  const volmika::ScreenRect fitted =
      volmika::fit_to_displays({position.first, position.second, size.first, size.second}, displays);
  return wxRect(fitted.x, fitted.y, fitted.width, fitted.height);
}

}  // namespace

MainFrame::MainFrame(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, wxs(std::string(TITLE_PREFIX) + "undefined.vmn"), wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL) {
  current_dir = volmika::application_dir();
  ini_path = volmika::settings_file_path();
  try {
    cfg = std::make_unique<volmika::ConfigMgr>(ini_path, current_dir);
    geometry = fitted_geometry(cfg->mF_position, cfg->mF_size);
    SetPosition(geometry.GetPosition());
    SetSize(geometry.GetSize());
    disp_comp_id = cfg->mF_flag;

    volmika::Catalogue catalogue = volmika::load_catalogue(current_dir);
    foodid = std::move(catalogue.foodid);
    group_count = std::move(catalogue.group_count);
    foodname = std::move(catalogue.foodname);
    nic_info = std::move(catalogue.nic_info);
    comp_info = std::move(catalogue.comp_info);
    food_numbers = volmika::FoodNumberIndex(foodid);
    for (int k : disp_comp_id) {
      if (k < 0 || static_cast<size_t>(k) >= comp_info.size())
        throw std::runtime_error(ini_path + ": 表示成分 " + std::to_string(k) + " は成分表にありません。");
    }
  } catch (const std::exception& e) {
    startup_error = e.what();
    return;
  }

  file_path = "undefined";
  edited_flag = false;

  print_data.SetPaperId(static_cast<wxPaperSize>(cfg->p_paper));
  print_data.SetOrientation(cfg->p_landscape ? wxLANDSCAPE : wxPORTRAIT);
  margins = cfg->p_margins;

  menubar = new Menubar(this);
  SetMenuBar(menubar);
  statusbar = new Statusbar(this);
  SetStatusBar(statusbar);
  toolbar_set();
  if (!cfg->mF_toolbar) toolbar->Hide();
  SetSize(geometry.GetSize());
  icon_set();

  notebook = new NoteBook(this);
  for (int i = 0; i < 5; ++i) notebook->tab_add(this);
  notebook->SetSelection(0);

  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) { on_close(&event); });
}

bool MainFrame::on_close(wxCloseEvent* event) {
  auto abandon = [event]() {
    if (event && event->CanVeto()) event->Veto();
    return false;
  };
  if (edited_flag) {
    wxMessageDialog question(this, wxs("作成中の献立があります。保存しますか？"), wxs("VOLMIKA Ver.1.0"),
                             wxYES_NO | wxCANCEL | wxICON_QUESTION);
    use_japanese_buttons(question);
    int answer = question.ShowModal();
    if (answer == wxID_YES) {
      if (!menu_save(file_path == "undefined")) return abandon();
    } else if (answer != wxID_NO) {
      return abandon();
    }
  }
  cfg->mF_position = {GetPosition().x, GetPosition().y};
  cfg->mF_size = {GetSize().x, GetSize().y};
  cfg->mF_flag = disp_comp_id;
  cfg->mF_toolbar = menubar->IsChecked(33);
  try {
    cfg->save_settings();
  } catch (const std::exception& e) {
    // The window still closes; the user learns that the settings were not kept.
    wxMessageBox(wxs(std::string("設定を保存できませんでした。\n") + e.what()), wxs("VOLMIKA Ver.1.0"),
                 wxOK | wxICON_ERROR);
  }
  Destroy();
  return true;
}

void MainFrame::icon_click(wxCommandEvent& event) {
  wxCommandEvent command(wxEVT_MENU, event.GetId());
  menubar->menu_click(command);
}

DataGrid* MainFrame::current_card() const {
  int page = notebook->GetSelection();
  return page == wxNOT_FOUND ? nullptr : static_cast<DataGrid*>(notebook->GetPage(page));
}

DataGrid* MainFrame::card(size_t index) const { return static_cast<DataGrid*>(notebook->GetPage(index)); }

size_t MainFrame::card_count() const { return notebook->GetPageCount(); }

void MainFrame::toolbar_set() {
  toolbar = CreateToolBar();
  for (const auto& [menu, entry] : Menubar::MENU_INFO_PARTS) {
    const Menubar::Entry& e = Menubar::MENU_INFO[menu].entries[entry];
    wxBitmap icon;
    wxString icon_path = wxs(current_dir + "/Resources/" + e.icon_file);
    if (wxFileExists(icon_path)) {
      wxLogNull quiet;  // an unreadable icon file leaves an empty tool, not a log window
      icon.LoadFile(icon_path, wxBITMAP_TYPE_PNG);
    }
    if (!icon.IsOk()) {
      // A missing icon must not stop start-up: an empty tool with its label serves.
      wxImage blank(24, 24);
      blank.InitAlpha();
      memset(blank.GetAlpha(), 0, 24 * 24);
      icon = wxBitmap(blank);
    }
    toolbar->AddTool(e.id, wxs(e.label), icon, wxs(e.tooltip));
  }
  toolbar->Realize();
  Bind(wxEVT_TOOL, &MainFrame::icon_click, this);
}

void MainFrame::startup_notices() {
  if (!cfg->read_failure.empty()) wxMessageBox(wxs(cfg->read_failure), wxs("VOLMIKA Ver.1.0"), wxOK | wxICON_WARNING);
}

void MainFrame::icon_set() {
  // The window manager picks the size it needs; missing files leave the default icon.
  wxIconBundle icons;
  wxLogNull quiet;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    wxString path = wxs(current_dir + "/Resources/icons/volmika-" + std::to_string(size) + ".png");
    if (!wxFileExists(path)) continue;
    wxIcon icon;
    if (icon.LoadFile(path, wxBITMAP_TYPE_PNG)) icons.AddIcon(icon);
  }
  if (!icons.IsEmpty()) SetIcons(icons);
}

void MainFrame::command_line_open(const std::string& path) {
  // A file that cannot be read has been reported; the five empty cards stay.
  menu_open(path);
  notebook->SetSelection(0);
}
