#include "platform/StandardTexts.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stockitem.h>
#include <wx/translation.h>

void use_japanese_standard_texts() {
  auto* translations = new wxTranslations;
  translations->SetLanguage(wxLANGUAGE_JAPANESE);
  translations->AddStdCatalog();
  wxTranslations::Set(translations);  // owned by wx from here on
}

void use_japanese_buttons(wxMessageDialog& dialog) {
  const long style = dialog.GetMessageDialogStyle();
  const auto label = [](int id) { return wxMessageDialog::ButtonLabel(wxGetStockLabel(id)); };
  if ((style & wxYES_NO) && (style & wxCANCEL))
    dialog.SetYesNoCancelLabels(label(wxID_YES), label(wxID_NO), label(wxID_CANCEL));
  else if (style & wxYES_NO)
    dialog.SetYesNoLabels(label(wxID_YES), label(wxID_NO));
  else if (style & wxCANCEL)
    dialog.SetOKCancelLabels(label(wxID_OK), label(wxID_CANCEL));
}
