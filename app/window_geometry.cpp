#include "app/window_geometry.h"

#include <algorithm>

namespace volmika {

namespace {

long long overlap(const ScreenRect& a, const ScreenRect& b) {
  const long long left = std::max<long long>(a.x, b.x);
  const long long right =
      std::min<long long>(static_cast<long long>(a.x) + a.width, static_cast<long long>(b.x) + b.width);
  const long long top = std::max<long long>(a.y, b.y);
  const long long bottom =
      std::min<long long>(static_cast<long long>(a.y) + a.height, static_cast<long long>(b.y) + b.height);
  if (right <= left || bottom <= top) return 0;
  return (right - left) * (bottom - top);
}

bool inside(const ScreenRect& r, const ScreenRect& d) {
  return r.x >= d.x && r.y >= d.y && static_cast<long long>(r.x) + r.width <= static_cast<long long>(d.x) + d.width &&
         static_cast<long long>(r.y) + r.height <= static_cast<long long>(d.y) + d.height;
}

// Clamps the span [start, start + length) into [low, low + room).
int clamp_start(int start, int length, int low, int room) {
  const long long highest = static_cast<long long>(low) + room - length;
  return static_cast<int>(std::clamp<long long>(start, low, std::max<long long>(low, highest)));
}

}  // namespace

bool operator==(const ScreenRect& a, const ScreenRect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

ScreenRect fit_to_displays(const ScreenRect& stored, const std::vector<ScreenRect>& displays, int min_width,
                           int min_height) {
  ScreenRect fitted = stored;
  fitted.width = std::max(stored.width, min_width);
  fitted.height = std::max(stored.height, min_height);
  if (displays.empty()) return fitted;

  const ScreenRect* display = &displays.front();
  long long best = 0;
  for (const ScreenRect& d : displays) {
    const long long shared = overlap(stored, d);
    if (shared > best) {
      best = shared;
      display = &d;
    }
  }
  if (fitted == stored && inside(stored, *display)) return stored;

  fitted.width = std::min(fitted.width, display->width);
  fitted.height = std::min(fitted.height, display->height);
  fitted.x = clamp_start(stored.x, fitted.width, display->x, display->width);
  fitted.y = clamp_start(stored.y, fitted.height, display->y, display->height);
  return fitted;
}

ScreenRect first_start_geometry(int columns_width, int frame_extra, const ScreenRect& work_area, int height) {
  // At least the minimum, at most the room (a room below the minimum is filled).
  const auto fit = [](long long wanted, int minimum, int room) {
    long long length = std::max<long long>(wanted, minimum);
    if (room > 0) length = std::min<long long>(length, room);
    return static_cast<int>(length);
  };
  ScreenRect window;
  window.width = fit(static_cast<long long>(std::max(columns_width, 0)) + std::max(frame_extra, 0), MIN_WINDOW_WIDTH,
                     work_area.width);
  window.height = fit(height, MIN_WINDOW_HEIGHT, work_area.height);
  window.x = work_area.x + std::max(work_area.width - window.width, 0) / 2;
  window.y = work_area.y + std::max(work_area.height - window.height, 0) / 2;
  return window;
}

}  // namespace volmika
