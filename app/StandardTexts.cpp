#include "app/StandardTexts.h"

#include <wx/intl.h>
#include <wx/translation.h>

void use_japanese_standard_texts() {
  auto* translations = new wxTranslations;
  translations->SetLanguage(wxLANGUAGE_JAPANESE);
  translations->AddStdCatalog();
  wxTranslations::Set(translations);  // owned by wx from here on
}
