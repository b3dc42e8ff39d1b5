// Stored window geometry brought onto the displays now attached, so that no
// window opens off-screen or larger than any display.
#pragma once

#include <wx/gdicmn.h>

#include "app/window_geometry.h"
#include "settings/value_texts.h"

// The smallest secondary window (calculation window, food lists) that still
// shows its title bar and a few rows.
constexpr int MIN_SECONDARY_WIDTH = 150;
constexpr int MIN_SECONDARY_HEIGHT = 100;

// `position` and `size` fitted to the displays' usable areas (see
// volmika::fit_to_displays), with at least the given size.
wxRect fitted_to_displays(const volmika::IntPair& position, const volmika::IntPair& size,
                          int min_width = MIN_SECONDARY_WIDTH, int min_height = MIN_SECONDARY_HEIGHT);
