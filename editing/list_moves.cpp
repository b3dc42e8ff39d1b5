#include "editing/list_moves.h"

#include <algorithm>

namespace volmika {

int moved_selection(int selected, int count, ListMove move, int page) {
  if (count <= 0) return -1;
  const int step = std::max(1, page - 1);  // a page keeps one row of the last in view
  const int last = count - 1;
  if (selected < 0 || selected > last) {
    if (move == ListMove::up || move == ListMove::end) return last;
    return 0;
  }
  switch (move) {
    case ListMove::up:
      return std::max(0, selected - 1);
    case ListMove::down:
      return std::min(last, selected + 1);
    case ListMove::page_up:
      return std::max(0, selected - step);
    case ListMove::page_down:
      return std::min(last, selected + step);
    case ListMove::home:
      return 0;
    case ListMove::end:
      return last;
  }
  return selected;
}

}  // namespace volmika
