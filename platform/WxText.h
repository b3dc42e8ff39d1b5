// UTF-8 std::string <-> wxString, the one crossing between core and shell.
#pragma once

#include <wx/string.h>

#include <string>

inline wxString wxs(const std::string& utf8) { return wxString::FromUTF8(utf8.data(), utf8.size()); }
inline std::string u8(const wxString& text) { return text.utf8_string(); }
