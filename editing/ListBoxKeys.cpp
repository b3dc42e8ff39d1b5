#include "editing/ListBoxKeys.h"

bool list_move_of(int key, bool home_end, volmika::ListMove* move) {
  using volmika::ListMove;
  switch (key) {
    case WXK_UP:
    case WXK_NUMPAD_UP:
      *move = ListMove::up;
      return true;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
      *move = ListMove::down;
      return true;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
      *move = ListMove::page_up;
      return true;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
      *move = ListMove::page_down;
      return true;
    case WXK_HOME:
    case WXK_NUMPAD_HOME:
      *move = ListMove::home;
      return home_end;
    case WXK_END:
    case WXK_NUMPAD_END:
      *move = ListMove::end;
      return home_end;
    default:
      return false;
  }
}

bool list_move(wxListBox* listbox, volmika::ListMove move) {
  // Rows shown at once: the page keys move by that many.
  const int row_height = listbox->GetCharHeight() * 3 / 2;
  const int page = row_height > 0 ? listbox->GetClientSize().y / row_height : 1;
  const int row =
      volmika::moved_selection(listbox->GetSelection(), static_cast<int>(listbox->GetCount()), move, page);
  if (row < 0) return false;
  listbox->SetSelection(row);
  listbox->EnsureVisible(row);
  return true;
}
