#include "platform/FrozenColumns.h"

#include <wx/grid.h>

namespace {

bool frozen(wxGrid& grid, int count) {
  if (count >= grid.GetNumberCols()) return false;
  return grid.GetNumberFrozenCols() >= count || grid.FreezeTo(0, count);
}

}  // namespace

void columns_keep_in_place(wxGrid& grid, int count) {
  if (count <= 0 || frozen(grid, count)) return;
  grid.Bind(wxEVT_SIZE, [&grid, count](wxSizeEvent& event) {
    event.Skip();
    // Once the grid has laid itself out at the new size.
    if (grid.GetNumberFrozenCols() < count) grid.CallAfter([&grid, count] { frozen(grid, count); });
  });
}
