// Moving the selection of a list with the keyboard: the arrows one row,
// the page keys a page, Home and End to the ends.
#pragma once

namespace volmika {

enum class ListMove { up, down, page_up, page_down, home, end };

// The row selected after `move` from `selected` (-1: none yet) in a list of
// `count` rows showing `page` rows at once; -1 for an empty list. From no
// selection, Down and the page keys start at the first row, Up at the last.
int moved_selection(int selected, int count, ListMove move, int page);

}  // namespace volmika
