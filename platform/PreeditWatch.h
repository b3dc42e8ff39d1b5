// The text an input method is composing in a one-line text field (GTK's
// preedit), which the field's own text leaves out until it is committed.
#pragma once

#include <wx/textctrl.h>

#include <functional>
#include <string>

// Calls `changed` with the composed text (UTF-8; empty when composing ends)
// each time it changes in `field`, for as long as the field lives.
void watch_preedit(wxTextCtrl* field, std::function<void(const std::string& preedit)> changed);

// Gives `field` the composed text `preedit` as the input method would (for
// tests: no input method runs under them).
void emit_preedit(wxTextCtrl* field, const std::string& preedit);
