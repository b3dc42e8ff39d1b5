#include "platform/DisplayFit.h"

#include <wx/display.h>

#include <vector>

#include "app/window_geometry.h"

wxRect fitted_to_displays(const volmika::IntPair& position, const volmika::IntPair& size, int min_width,
                          int min_height) {
  std::vector<volmika::ScreenRect> displays;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
    const wxRect area = wxDisplay(i).GetClientArea();
    volmika::ScreenRect r{area.x, area.y, area.width, area.height};
    if (wxDisplay(i).IsPrimary())
      displays.insert(displays.begin(), r);
    else
      displays.push_back(r);
  }
  const volmika::ScreenRect fitted = volmika::fit_to_displays(
      {position.first, position.second, size.first, size.second}, displays, min_width, min_height);
  return wxRect(fitted.x, fitted.y, fitted.width, fitted.height);
}
