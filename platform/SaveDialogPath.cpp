#include "platform/SaveDialogPath.h"

#include <wx/filefn.h>
#include <wx/msgdlg.h>

#include "platform/FileDialogPath.h"
#include "platform/StandardTexts.h"
#include "platform/WxText.h"
#include "platform/paths.h"

std::optional<std::string> save_dialog_path(const wxFileDialog& dialog, const std::string& extension) {
  const std::string chosen = chosen_path(dialog);
  const std::string path = volmika::path_with_extension(chosen, extension);
  if (path != chosen && wxFileExists(wxs(path))) {
    // Asked over the window the dialog belonged to, which may stay on top.
    wxMessageDialog ask(dialog.GetParent(), wxs(volmika::base_name(path) + " は既に存在します。\n置き換えますか？"),
                        dialog.GetMessage(), wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION);
    use_japanese_buttons(ask);
    if (ask.ShowModal() != wxID_YES) return std::nullopt;
  }
  return path;
}
