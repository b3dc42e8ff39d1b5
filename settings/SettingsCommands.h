// The settings commands of the main window: the displayed components (with
// the rebuild of every card) and the print settings.
#pragma once

#include <vector>

class MenuCards;
class NoteBook;
namespace volmika {
class Workspace;
}

class SettingsCommands {
 public:
  SettingsCommands(volmika::Workspace& workspace, MenuCards& cards, NoteBook& notebook);

  // The display settings dialog, then the rebuild of every card when the
  // list changed.
  void display_settings();
  // The print settings dialog; OK writes the settings.
  void print_settings();

  // Rebuilds every card with the columns of `components`, keeping names,
  // blank rows and weights; card 0 selected, the work marked unsaved. Leaves
  // everything as it was (and says why) when a food's record cannot be read.
  void cards_rebuild(const std::vector<int>& components);

 private:
  volmika::Workspace& workspace_;
  MenuCards& cards_;
  NoteBook& notebook_;
};
