// Columns that stay in place when a grid scrolls right: the food number and
// name of a card, the card or group name of a report grid.
#pragma once

class wxGrid;

// Freezes the first `count` columns of `grid`. The grid can freeze them only
// while its window is wider than they are, so a grid not yet laid out is
// frozen at its first resize that leaves room for them.
void columns_keep_in_place(wxGrid& grid, int count);
