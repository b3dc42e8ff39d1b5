// GTK selects the first row of a list box when its window shows; the user
// has chosen nothing until they click an entry.
#pragma once

#include <wx/listbox.h>
#include <wx/window.h>

// Clears that selection after `window` shows, unless the user has clicked in
// `listbox` already; `clicked` records the click and must outlive both.
inline void keep_unselected_until_clicked(wxWindow* window, wxListBox* listbox, bool* clicked) {
  listbox->Bind(wxEVT_LEFT_DOWN, [clicked](wxMouseEvent& event) {
    *clicked = true;
    event.Skip();
  });
  window->Bind(wxEVT_SHOW, [window, listbox, clicked](wxShowEvent& event) {
    event.Skip();
    if (event.IsShown()) {
      window->CallAfter([listbox, clicked] {
        if (!*clicked) listbox->SetSelection(wxNOT_FOUND);
      });
    }
  });
}
