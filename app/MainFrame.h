// The main window: owns the catalogue, the settings store, the current menu
// file and the notebook of menu cards for the whole run.
#pragma once

#include <wx/cmndata.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editing/IndexDialog.h"
#include "editing/NameDialog.h"
#include "fooddata/catalogue.h"
#include "settings/config_mgr.h"

class Menubar;
class Statusbar;
class NoteBook;
class DataGrid;
class wxToolBar;

class MainFrame : public wxFrame {
 public:
  // The window title is this prefix and the menu file's name.
  static constexpr const char* TITLE_PREFIX = "VOLMIKA Ver.1.0 -- ";

  explicit MainFrame(wxWindow* parent);

  // The close procedure: asks to save unsaved work, writes the settings and
  // destroys the window. `event` is null when the Exit command calls it.
  // Returns false when the close was abandoned.
  bool on_close(wxCloseEvent* event);

  void toolbar_set();
  void icon_click(wxCommandEvent& event);

  // Menu files. menu_open returns false (changing nothing) when the file
  // cannot be read; menu_save returns false when nothing was written.
  bool menu_open(const std::string& path);
  bool menu_save(bool flag);

  // What the user must learn once at start-up (a settings file that could
  // not be read).
  void startup_notices();

  // The menu file named on the command line, opened before the window shows.
  void command_line_open(const std::string& path);

  // The card grid of the selected page.
  DataGrid* current_card() const;
  DataGrid* card(size_t index) const;
  size_t card_count() const;

  std::string current_dir;
  std::string ini_path;
  std::unique_ptr<volmika::ConfigMgr> cfg;
  std::vector<int> disp_comp_id;
  std::vector<std::string> foodid;
  volmika::FoodNumberIndex food_numbers;  // food number -> food index
  std::vector<int> group_count;
  std::vector<std::string> foodname;
  std::map<std::string, std::vector<int>> nic_info;
  std::vector<volmika::ComponentRow> comp_info;
  // The window geometry at start: the stored one fitted to the displays.
  wxRect geometry;
  std::string file_path = "undefined";
  bool edited_flag = false;
  wxPrintData print_data;
  volmika::Margins margins;
  Menubar* menubar = nullptr;
  Statusbar* statusbar = nullptr;
  wxToolBar* toolbar = nullptr;
  NoteBook* notebook = nullptr;
  // The food selection lists; empty while none is open, also once a list has
  // destroyed itself.
  wxWeakRef<IndexDialog> indexdialog;
  wxWeakRef<NameDialog> namedialog;

  // Set while many foods are placed at once (opening a menu file): the grids
  // then leave column fitting, totals and the status refresh to the end.
  bool bulk_placement = false;

  // Non-empty when start-up failed; the window must then not be shown.
  std::string startup_error;

 private:
  void icon_set();
  void title_set(const std::string& path);
};
