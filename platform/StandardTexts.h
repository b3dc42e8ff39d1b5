// The texts wx itself puts on buttons and standard windows (message box
// buttons, the preview's tool bar) in Japanese, like the rest of the program,
// whatever language the desktop runs in.
#pragma once

// Installs wx's own Japanese catalogue when it is there (Debian's
// wx3.2-i18n); without it those texts stay English. The C locale is left as
// it is, so numbers are read and written the same everywhere.
void use_japanese_standard_texts();

class wxMessageDialog;

// GTK words a question's stock buttons (OK, Cancel, Yes, No) from its own
// catalogue, in the language of the process's locale, which is not the
// program's; wx's Japanese labels keep the buttons in the question's language.
void use_japanese_buttons(wxMessageDialog& dialog);
