#include "platform/PrinterOrigin.h"

#include <cairo.h>

#include <cmath>

namespace volmika {

void align_origin_with_paper(cairo_t* cr) {
  if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // Only the page's own quarter turns: one of each pair is zero.
  const bool upright = m.xy == 0 && m.yx == 0 && m.xx != 0 && m.yy != 0;
  const bool turned = m.xx == 0 && m.yy == 0 && m.xy != 0 && m.yx != 0;
  if (!upright && !turned) return;

  // The page in device space: the clip of a fresh page is the whole surface.
  double left = 0, top = 0, right = 0, bottom = 0;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_clip_extents(cr, &left, &top, &right, &bottom);
  cairo_restore(cr);
  const double limit = 1e6;  // an unbounded surface reports a huge clip
  if (!(right > left && bottom > top) || std::fabs(right) > limit || std::fabs(bottom) > limit) return;

  // The device corner that the smallest user x and y map to.
  const double corner_x = (m.xx > 0 || m.xy > 0) ? left : right;
  const double corner_y = (m.yx > 0 || m.yy > 0) ? top : bottom;
  double origin_x = 0, origin_y = 0;
  cairo_user_to_device(cr, &origin_x, &origin_y);
  double dx = corner_x - origin_x, dy = corner_y - origin_y;
  cairo_device_to_user_distance(cr, &dx, &dy);
  cairo_translate(cr, dx, dy);
}

}  // namespace volmika
