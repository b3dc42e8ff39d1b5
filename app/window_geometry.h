// Where a window opens: stored positions and sizes brought onto the screen.
#pragma once

#include <vector>

namespace volmika {

struct ScreenRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

bool operator==(const ScreenRect& a, const ScreenRect& b);

// The smallest main window that still shows its menu, toolbar and a few rows.
constexpr int MIN_WINDOW_WIDTH = 400;
constexpr int MIN_WINDOW_HEIGHT = 300;

// The stored geometry when it lies wholly on one display with at least the
// minimum size; otherwise moved and resized onto the display it overlaps most
// (the first display when it overlaps none): the size clamped between the
// minimum and the display's size, the position clamped so that the whole
// window is on that display. `displays` are the usable areas, the primary
// first; with none the stored geometry only gets the minimum size.
ScreenRect fit_to_displays(const ScreenRect& stored, const std::vector<ScreenRect>& displays,
                           int min_width = MIN_WINDOW_WIDTH, int min_height = MIN_WINDOW_HEIGHT);

// The stored size of a first start: none yet.
constexpr int UNSTORED_SIZE = 0;
inline bool size_unstored(int width, int height) { return width == UNSTORED_SIZE && height == UNSTORED_SIZE; }

// The height a first start asks for; the work area may give less.
constexpr int FIRST_START_HEIGHT = 700;

// The main window of a first start (no stored size): wide enough for the
// card columns (`columns_width`, their widths summed) and the window's own
// borders and scroll bar (`frame_extra`), `height` high, each at least the
// minimum and at most the work area (the display less its panels), centred
// on the work area.
ScreenRect first_start_geometry(int columns_width, int frame_extra, const ScreenRect& work_area,
                                int height = FIRST_START_HEIGHT);

}  // namespace volmika
