// The file a save dialog chose, with the file type's extension.
#pragma once

#include <wx/filedlg.h>

#include <optional>
#include <string>

// The path chosen in `dialog` (which has run and was confirmed), with
// `extension` added when the typed name lacks it, as save dialogs elsewhere
// do. The dialog asked before replacing the name it was given, not the one
// the extension makes: when that names an existing file, the user is asked
// here, and nullopt means they kept it.
std::optional<std::string> save_dialog_path(const wxFileDialog& dialog, const std::string& extension);
