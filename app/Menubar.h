// The main window's menu bar, built from the command table, and the one
// dispatcher that every command source (menus, toolbar, notebook) calls.
#pragma once

#include <wx/menu.h>

#include <string>
#include <utility>
#include <vector>

class MainFrame;

class Menubar : public wxMenuBar {
 public:
  struct Entry {
    int id;                 // -1 marks a separator
    const char* label;      // mnemonic after "&", shortcut after "\t"
    const char* icon_file;  // toolbar icon, empty when not on the toolbar
    const char* tooltip;
  };
  struct Menu {
    const char* title;
    std::vector<Entry> entries;
  };
  static const std::vector<Menu> MENU_INFO;
  // Toolbar subset: (menu position, entry position).
  static const std::vector<std::pair<int, int>> MENU_INFO_PARTS;
  // The notebook's context menu: entry positions of the edit menu.
  static const std::vector<int> CONTEXT_MENU_PARTS;

  explicit Menubar(MainFrame* parent);

  void menu_click(wxCommandEvent& event);

  // Rebuilds every card with the columns of `components`, keeping names,
  // blank rows and weights; card 0 selected, the work marked unsaved. Leaves
  // everything as it was (and says why) when a food's record cannot be read.
  void cards_rebuild(const std::vector<int>& components);

  MainFrame* parent;

 private:
  // The discard prompt of New, Open and Close; false when the user keeps the work.
  bool discard_confirmed();
  void cards_renew(int count);
  void menu_file_open();
  void toolbar_toggle();
  // Command 31: the display settings dialog, then the rebuild of every card
  // when the list changed.
  void comp_set();
  // Command 32: the print settings dialog; OK writes the settings.
  void print_setup();
};
