// The printer page's origin put back on the paper's corner, on real cairo
// contexts set up the way GTK and wx leave them before a page is drawn.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/PrinterOrigin.h"

namespace {

constexpr double A4_SHORT = 595.276, A4_LONG = 841.89;  // points
constexpr double MM = 72.0 / 25.4;
constexpr double WX_SCALE = 72.0 / 300.0;  // wx draws in 300 dpi units

struct Point {
  double x, y;
};

Point device_of(cairo_t* cr, double x, double y) {
  cairo_user_to_device(cr, &x, &y);
  return {x, y};
}

struct OriginCase {
  std::string name;
  bool landscape_surface;  // the surface itself is landscape (no turn)
  bool turned;             // GTK turns the drawing a quarter for landscape
  double gtk_dx, gtk_dy;   // GTK's move into the margins, points
  double wx_dx, wx_dy;     // wx's move back, points
  Point corner;            // where user (0, 0) must land, device points
  Point one_inch_right;    // where user (300, 0) must land
};

class PrinterOriginTest : public ::testing::TestWithParam<OriginCase> {};

TEST_P(PrinterOriginTest, UserOriginLandsOnThePagesTopLeftCorner) {
  const OriginCase& c = GetParam();
  const int w = static_cast<int>(std::ceil(c.landscape_surface ? A4_LONG : A4_SHORT));
  const int h = static_cast<int>(std::ceil(c.landscape_surface ? A4_SHORT : A4_LONG));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(surface);
  if (c.turned) {
    cairo_translate(cr, 0, h);
    cairo_matrix_t quarter;
    cairo_matrix_init(&quarter, 0, -1, 1, 0, 0, 0);
    cairo_transform(cr, &quarter);
  }
  cairo_translate(cr, c.gtk_dx, c.gtk_dy);
  cairo_translate(cr, -c.wx_dx, -c.wx_dy);
  cairo_scale(cr, WX_SCALE, WX_SCALE);

  volmika::align_origin_with_paper(cr);

  const Point origin = device_of(cr, 0, 0);
  EXPECT_NEAR(origin.x, c.corner.x, 1e-6);
  EXPECT_NEAR(origin.y, c.corner.y, 1e-6);
  // Scale and direction stay as they were.
  const Point inch = device_of(cr, 300, 0);
  EXPECT_NEAR(inch.x, c.one_inch_right.x, 1e-6);
  EXPECT_NEAR(inch.y, c.one_inch_right.y, 1e-6);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

const double top = 6.35 * MM, bottom = 14.22 * MM, side = 6.35 * MM;

INSTANTIATE_TEST_SUITE_P(
    Pages, PrinterOriginTest,
    ::testing::Values(
        // GTK and wx agree: nothing moves.
        OriginCase{"PortraitAlreadyRight", false, false, side, top, side, top, {0, 0}, {72, 0}},
        // Landscape paper: GTK moves by the paper's bottom and left margins,
        // wx back by its left and top ones, 7.9 mm too far right.
        OriginCase{"LandscapeSurfaceShifted", true, false, bottom, side, side, top, {0, 0}, {72, 0}},
        // A printer that turns portrait paper: the page's top left is the
        // paper's bottom left, and the page's x runs up the paper.
        OriginCase{"TurnedPortraitPaper", false, true, bottom, side, side, top, {0, 842}, {0, 842 - 72}}),
    [](const ::testing::TestParamInfo<OriginCase>& info) { return info.param.name; });

TEST(PrinterOriginLimits, LeavesSkewedOrUnboundedPagesAlone) {
  // A drawing turned by 30 degrees is no page rotation of a printer.
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_A8, 596, 842);
  cairo_t* cr = cairo_create(image);
  cairo_translate(cr, 40, 50);
  cairo_rotate(cr, M_PI / 6);
  volmika::align_origin_with_paper(cr);
  Point origin = device_of(cr, 0, 0);
  EXPECT_NEAR(origin.x, 40, 1e-9);
  EXPECT_NEAR(origin.y, 50, 1e-9);
  cairo_destroy(cr);
  cairo_surface_destroy(image);

  // A surface without bounds has no corner to go to.
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cr = cairo_create(recording);
  cairo_translate(cr, 22, 0);
  volmika::align_origin_with_paper(cr);
  origin = device_of(cr, 0, 0);
  EXPECT_NEAR(origin.x, 22, 1e-9);
  EXPECT_NEAR(origin.y, 0, 1e-9);
  cairo_destroy(cr);
  cairo_surface_destroy(recording);

  volmika::align_origin_with_paper(nullptr);  // no context: nothing to do, no crash
}

}  // namespace
