// The keys that move the selection of a list box: the arrows, the page keys
// and (where the focus is not in a text field) Home and End.
#pragma once

#include <wx/listbox.h>

#include "editing/list_moves.h"

// The move `key` stands for; false for any other key. Home and End count only
// with `home_end` (a text field keeps them for its own text).
bool list_move_of(int key, bool home_end, volmika::ListMove* move);

// Moves the selection of `listbox` and scrolls it into view; false when the
// list is empty.
bool list_move(wxListBox* listbox, volmika::ListMove move);
