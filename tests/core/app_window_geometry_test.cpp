#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "app/window_geometry.h"

namespace volmika {

std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
  return out << "(" << r.x << ", " << r.y << ") " << r.width << "x" << r.height;
}

namespace {

const ScreenRect left_screen{0, 0, 1920, 1080};
const ScreenRect right_screen{1920, 0, 1280, 1024};

struct GeometryCase {
  const char* name;
  ScreenRect stored;
  std::vector<ScreenRect> displays;
  ScreenRect fitted;
};

void PrintTo(const GeometryCase& c, std::ostream* out) { *out << c.name; }

class FitToDisplays : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(FitToDisplays, BringsTheWindowOntoADisplay) {
  const GeometryCase& c = GetParam();
  EXPECT_EQ(fit_to_displays(c.stored, c.displays), c.fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitToDisplays,
    ::testing::Values(
        GeometryCase{"FittingGeometryIsKept", {100, 100, 800, 600}, {left_screen}, {100, 100, 800, 600}},
        GeometryCase{
            "OnTheSecondDisplayIsKept", {2000, 50, 900, 700}, {left_screen, right_screen}, {2000, 50, 900, 700}},
        GeometryCase{"FarOffScreenGoesToThePrimary",
                     {-50000, 90000, 800, 600},
                     {left_screen, right_screen},
                     {0, 1080 - 600, 800, 600}},
        GeometryCase{"HangingOffTheRightEdgeIsPulledBack", {1800, 100, 800, 600}, {left_screen}, {1120, 100, 800, 600}},
        GeometryCase{"MostlyOnTheSecondDisplayStaysThere",
                     {3000, 100, 800, 600},
                     {left_screen, right_screen},
                     {2400, 100, 800, 600}},
        GeometryCase{"HugeIsShrunkToTheDisplay", {0, 0, 100000, 90000}, {left_screen}, {0, 0, 1920, 1080}},
        GeometryCase{
            "ZeroSizeGetsTheMinimum", {100, 100, 0, 0}, {left_screen}, {100, 100, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT}},
        GeometryCase{"NegativeSizeGetsTheMinimum",
                     {100, 100, -5, -5},
                     {left_screen},
                     {100, 100, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT}},
        GeometryCase{
            "ExtremeValuesDoNotOverflow", {INT_MAX, INT_MIN, INT_MAX, INT_MAX}, {left_screen}, {0, 0, 1920, 1080}},
        GeometryCase{"DisplaySmallerThanTheMinimum", {0, 0, 800, 600}, {{0, 0, 320, 240}}, {0, 0, 320, 240}},
        GeometryCase{"DisplayNotAtTheOrigin", {0, 0, 800, 600}, {{0, 27, 1280, 997}}, {0, 27, 800, 600}},
        GeometryCase{"NoDisplayKnownOnlyTheMinimumApplies",
                     {-10, -10, 5, 5},
                     {},
                     {-10, -10, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT}}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

}  // namespace
namespace {

struct FirstStartCase {
  const char* name;
  int columns_width;
  int frame_extra;
  ScreenRect work_area;
  ScreenRect window;
};

void PrintTo(const FirstStartCase& c, std::ostream* out) { *out << c.name; }

class FirstStartGeometry : public ::testing::TestWithParam<FirstStartCase> {};

TEST_P(FirstStartGeometry, ShowsTheColumnsWithinTheWorkArea) {
  const FirstStartCase& c = GetParam();
  EXPECT_EQ(first_start_geometry(c.columns_width, c.frame_extra, c.work_area), c.window);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstStartGeometry,
    ::testing::Values(
        FirstStartCase{"ColumnsFitAndTheWindowIsCentred", 1500, 30, left_screen, {195, 190, 1530, 700}},
        FirstStartCase{"ColumnsWiderThanTheDisplay", 2400, 30, {0, 0, 1280, 1024}, {0, 162, 1280, 700}},
        FirstStartCase{"ShortWorkAreaGivesItsHeight", 1000, 20, {0, 0, 1366, 640}, {173, 0, 1020, 640}},
        FirstStartCase{"FewColumnsGetTheMinimumWidth", 200, 20, left_screen, {760, 190, 400, 700}},
        FirstStartCase{"WorkAreaBelowPanelsOnASecondDisplay", 1000, 24, {1920, 27, 1280, 997}, {2048, 175, 1024, 700}},
        FirstStartCase{"DisplaySmallerThanTheMinimum", 1000, 20, {0, 0, 320, 240}, {0, 0, 320, 240}},
        FirstStartCase{"HugeWidthsDoNotOverflow", INT_MAX, INT_MAX, left_screen, {0, 190, 1920, 700}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstStart, OnlyAMissingSizeCountsAsUnstored) {
  EXPECT_TRUE(size_unstored(0, 0));
  EXPECT_FALSE(size_unstored(0, 100000));
  EXPECT_FALSE(size_unstored(800, 600));
}

}  // namespace
}  // namespace volmika
