// How the workbook prints: the scale that fits the sheet's width on A4
// landscape, the row height, and page breaks that keep each block's head
// (title, names, units, first row) on one page.
#include <gtest/gtest.h>

#include "reports/workbook_page.h"

namespace volmika {
namespace {

TEST(WorkbookColumnPoints, AsTheSpreadsheetDrawsThem) {
  EXPECT_DOUBLE_EQ(workbook_column_points(0), 0);
  EXPECT_DOUBLE_EQ(workbook_column_points(1), (7 + 5) * 0.75);
  EXPECT_DOUBLE_EQ(workbook_column_points(10), (70 + 5) * 0.75);
  EXPECT_DOUBLE_EQ(workbook_column_points(8.43), (59 + 5) * 0.75);  // the default width, 64 pixels
}

TEST(WorkbookPageSetup, ANarrowSheetPrintsAtFullSize) {
  const WorkbookPageSetup setup = workbook_page_setup({9, 17, 9, 11, 10}, {0}, 10, 10);
  EXPECT_EQ(setup.scale, 100);
  EXPECT_DOUBLE_EQ(setup.row_height, 16.5);
  EXPECT_TRUE(setup.row_breaks.empty());
}

TEST(WorkbookPageSetup, AWideSheetIsScaledToOnePageWide) {
  // 3 + 18 columns of about 10 characters: 21 * 56.25 points.
  const std::vector<double> widths(21, 10);
  const WorkbookPageSetup setup = workbook_page_setup(widths, {0}, 10, 10);
  const double width = 21 * workbook_column_points(10);
  EXPECT_EQ(setup.scale, static_cast<int>(100 * WORKBOOK_PRINTABLE_WIDTH / width));
  EXPECT_LE(width * setup.scale / 100, WORKBOOK_PRINTABLE_WIDTH);
  EXPECT_GT(width * (setup.scale + 1) / 100, WORKBOOK_PRINTABLE_WIDTH);
}

TEST(WorkbookPageSetup, TheScaleStopsAtTenPercent) {
  const std::vector<double> widths(2000, 20);
  EXPECT_EQ(workbook_page_setup(widths, {0}, 10, 10).scale, 10);
}

TEST(WorkbookPageSetup, ALargerFontGetsTallerRows) {
  EXPECT_DOUBLE_EQ(workbook_page_setup({10}, {}, 1, 8).row_height, 15.0);
  EXPECT_DOUBLE_EQ(workbook_page_setup({10}, {}, 1, 14).row_height, 22.5);
}

// At full size and 16.5 points a row, a page holds 29 rows (487.3 / 16.5).
struct BreakCase {
  const char* name;
  std::vector<std::uint32_t> block_starts;
  std::uint32_t row_count;
  std::vector<std::uint32_t> breaks;
};

class WorkbookPageBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(WorkbookPageBreaks, KeepEachBlocksHeadOnOnePage) {
  const BreakCase& c = GetParam();
  const WorkbookPageSetup setup = workbook_page_setup({9, 17, 9}, c.block_starts, c.row_count, 10);
  ASSERT_EQ(setup.scale, 100);
  ASSERT_EQ(static_cast<int>(WORKBOOK_PRINTABLE_HEIGHT / setup.row_height), 29);
  EXPECT_EQ(setup.row_breaks, c.breaks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkbookPageBreaks,
    ::testing::Values(
        BreakCase{"AllOnOnePage", {0, 10, 20}, 29, {}},
        // A head at rows 25-28 just fits; at 26-29 it would cross the end.
        BreakCase{"HeadEndingOnTheLastRowStays", {0, 25}, 40, {}},
        BreakCase{"HeadCrossingThePageEndMoves", {0, 26}, 40, {26}},
        BreakCase{"TitleOnTheLastRowMoves", {0, 28}, 40, {28}},
        // After a break at 26 the next page ends before row 55.
        BreakCase{"PagesCountFromTheLastBreak", {0, 26, 52}, 80, {26, 52}},
        BreakCase{"ABlockStartingAPageNeedsNoBreak", {0, 29}, 60, {}},
        // A block longer than a page breaks by itself; the next head is
        // measured from there.
        BreakCase{"LongBlockThenAHeadAtTheNaturalEnd", {0, 56}, 80, {56}},
        // Only the rows that exist count: two rows left at the end fit.
        BreakCase{"AHeadCutShortByTheSheetsEndStays", {0, 27}, 29, {}}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

TEST(WorkbookPageSetup, NoMoreBreaksThanTheSpreadsheetKeeps) {
  // Blocks of 27 rows: every head from the second on crosses a page end.
  std::vector<std::uint32_t> starts;
  for (std::uint32_t i = 0; i < 3000; ++i) starts.push_back(i * 27);
  const WorkbookPageSetup setup = workbook_page_setup({9, 17, 9}, starts, 81000, 10);
  EXPECT_EQ(setup.row_breaks[1], 54u);
  EXPECT_EQ(setup.row_breaks.size(), WORKBOOK_MAX_ROW_BREAKS);
}

}  // namespace
}  // namespace volmika
