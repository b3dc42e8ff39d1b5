// The path chosen in a file dialog.
#pragma once

#include <wx/filedlg.h>
#include <wx/filename.h>

#include <string>

#include "platform/WxText.h"

// GTK reports the chosen path through GetPath once the dialog has run; a path
// set on a dialog that was not shown (a modal hook answering it) is only known
// as its folder and name.
inline std::string chosen_path(const wxFileDialog& dialog) {
  wxString path = dialog.GetPath();
  if (path.empty() && !dialog.GetFilename().empty())
    path = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
  return u8(path);
}
