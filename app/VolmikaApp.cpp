#include "app/VolmikaApp.h"

#include <wx/image.h>
#include <wx/msgdlg.h>

#include "app/MainFrame.h"
#include "platform/StandardTexts.h"
#include "platform/WxText.h"

std::vector<std::string> VolmikaApp::arguments;

bool VolmikaApp::OnInit() {
  // The base class would parse the command line and refuse a file argument.
  wxInitAllImageHandlers();
  use_japanese_standard_texts();
  auto* frame = new MainFrame(nullptr);
  if (!frame->startup_error.empty()) {
    wxMessageBox(wxs("VOLMIKAを起動できません。\n" + frame->startup_error), wxs("VOLMIKA Ver.1.0"),
                 wxOK | wxICON_ERROR);
    frame->Destroy();
    return false;
  }
  // The cards are filled at the window's fitted size (never zero), before it shows.
  frame->startup_notices();
  if (arguments.size() > 1) frame->command_line_open(arguments[1]);
  frame->Show();
  return true;
}
