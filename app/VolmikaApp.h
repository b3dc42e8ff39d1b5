// The application object: builds the main window, opens a menu file named
// on the command line, and refuses to start when the data or settings fail.
#pragma once

#include <wx/app.h>

class VolmikaApp : public wxApp {
 public:
  bool OnInit() override;
};
