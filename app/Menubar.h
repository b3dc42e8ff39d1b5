// The main window's menu bar, built from the command table, and the one
// dispatcher that every command source (menus, toolbar, notebook) calls. Each
// feature's commands are handled by that feature (EditCommands,
// MenuFileCommands, SettingsCommands); the rest (calculation window, toolbar,
// help) here.
#pragma once

#include <wx/menu.h>

#include "workspace/command_table.h"

class MainFrame;

class Menubar : public wxMenuBar {
 public:
  explicit Menubar(MainFrame* parent);

  void menu_click(wxCommandEvent& event);
  void run(volmika::Command command);

  MainFrame* parent;

 private:
  void toolbar_toggle();
  void help_show();
  void about_show();
};
