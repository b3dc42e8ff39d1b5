// A stored window geometry brought onto the displays now attached.
#pragma once

#include <wx/gdicmn.h>

#include "settings/value_texts.h"

// See volmika::fit_to_displays; the primary display comes first, so a
// window on no display goes there.
wxRect fitted_to_displays(const volmika::IntPair& position, const volmika::IntPair& size, int min_width,
                          int min_height);
