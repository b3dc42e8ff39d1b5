// Status bar of the main window: food count, total weight and the number of
// displayed components over all cards.
#pragma once

#include <wx/statusbr.h>

class MenuCards;
namespace volmika {
class Workspace;
}

class Statusbar : public wxStatusBar {
 public:
  Statusbar(wxWindow* parent, volmika::Workspace& workspace, const MenuCards& cards);

  // Recounts all cards and marks the work as unsaved.
  void status_update();

 private:
  volmika::Workspace& workspace_;
  const MenuCards& cards_;
};
