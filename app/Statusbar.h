// Status bar of the main window: food count, total weight and the number of
// displayed components over all cards.
#pragma once

#include <wx/statusbr.h>

class MainFrame;

class Statusbar : public wxStatusBar {
 public:
  explicit Statusbar(MainFrame* parent);

  // Recounts all cards and marks the work as unsaved.
  void status_update();

  MainFrame* parent;
};
