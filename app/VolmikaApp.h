// The application object: builds the main window, opens a menu file named
// on the command line, and refuses to start when the data or settings fail.
#pragma once

#include <wx/app.h>

#include <string>
#include <vector>

class VolmikaApp : public wxApp {
 public:
  bool OnInit() override;

  // The command line as the bytes given to main.
  static std::vector<std::string> arguments;
};
