// The numbers and widths kept beside a card's cells stay equal to what the
// cells give when computed from scratch, through any sequence of edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "editing/card_sums.h"
#include "editing/card_texts.h"
#include "editing/column_widths.h"

namespace volmika {
namespace {

constexpr int COLUMNS = 6;  // number, name, weight and three components

// Texts chosen so that order, empty sums, -0.0 and texts that are no number
// all show in the totals.
const char* const FOOD_NUMBERS[] = {"", "01001", "18047"};
const char* const NUMBER_TEXTS[] = {
    "", "100.0", "0.1", "0.2", "-0.0", "1e16", "1.0", "abc", "nan", "inf", "343.0", "12.699999809265137", "0.25"};

// How the rows of a scenario change; weights are relative frequencies.
struct Scenario {
  const char* name;
  unsigned seed;
  int append, insert_middle, erase, set_cell;
};

class CardMirrors : public ::testing::TestWithParam<Scenario> {
 protected:
  // The cells as the grid holds them, rows 0 .. n-1.
  std::vector<std::vector<std::string>> cells{2, std::vector<std::string>(COLUMNS)};
  CardSums sums{COLUMNS, 2};
  ColumnWidths widths{COLUMNS, 2};

  static int fake_width(const std::string& text, int col) {
    return text.empty() ? 0 : 7 * static_cast<int>(text.size()) + col;
  }

  void insert(size_t pos, size_t count) {
    cells.insert(cells.begin() + pos, count, std::vector<std::string>(COLUMNS));
    sums.rows_inserted(pos, count);
    widths.rows_inserted(pos, count);
  }
  void erase(size_t pos, size_t count) {
    cells.erase(cells.begin() + pos, cells.begin() + pos + count);
    sums.rows_erased(pos, count);
    widths.rows_erased(pos, count);
  }
  void set(size_t row, int col, const std::string& text) {
    cells[row][col] = text;
    sums.cell_set(row, col, text);
    widths.cell_changed(row, col, text.empty());
  }

  void expect_equal_to_scratch(const std::string& step) {
    std::vector<std::vector<std::string>> between(cells.begin() + 1, cells.end() - 1);
    EXPECT_EQ(sums.total_texts(), total_texts(between, COLUMNS)) << step;

    StatusTotals expected, kept;
    for (const auto& row : between)
      if (!row[0].empty()) expected.add_food(row[2]);
    sums.add_foods_to(kept);
    EXPECT_EQ(kept.food_count, expected.food_count) << step;
    EXPECT_EQ(std::memcmp(&kept.total_weight, &expected.total_weight, sizeof(double)), 0)
        << step << ": " << kept.total_weight << " vs " << expected.total_weight;

    widths.measure([&](size_t row, int col) { return fake_width(cells[row][col], col); });
    for (int col = 0; col < COLUMNS; ++col) {
      int widest = 0;
      for (const auto& row : cells) widest = std::max(widest, fake_width(row[col], col));
      EXPECT_EQ(widths.widest(col), widest) << step << ", column " << col;
    }
  }
};

TEST_P(CardMirrors, EqualTheCellsAfterEveryEdit) {
  const Scenario& s = GetParam();
  std::mt19937 random(s.seed);
  auto pick = [&](int n) { return static_cast<size_t>(std::uniform_int_distribution<int>(0, n - 1)(random)); };
  auto fill_row = [&](size_t row) {
    set(row, 0, FOOD_NUMBERS[1 + pick(2)]);
    set(row, 1, "name" + std::to_string(pick(50)));
    for (int col = 2; col < COLUMNS; ++col) set(row, col, NUMBER_TEXTS[pick(std::size(NUMBER_TEXTS))]);
  };
  set(0, 0, "【 合\u3000計 】");
  const int total = s.append + s.insert_middle + s.erase + s.set_cell;
  for (int step = 0; step < 300; ++step) {
    int op = static_cast<int>(pick(total));
    const size_t n = cells.size();
    std::string what;
    if ((op -= s.append) < 0) {
      // A food placed on the trailing row, and a new trailing row.
      fill_row(n - 1);
      insert(n, 1);
      what = "append";
    } else if ((op -= s.insert_middle) < 0) {
      insert(1 + pick(static_cast<int>(n - 1)), 1 + pick(2));
      what = "insert";
    } else if ((op -= s.erase) < 0) {
      if (n <= 2) continue;
      const size_t pos = 1 + pick(static_cast<int>(n - 2));
      erase(pos, std::min<size_t>(1 + pick(3), n - 1 - pos));
      what = "erase";
    } else {
      const size_t row = pick(static_cast<int>(n));
      const int col = static_cast<int>(pick(COLUMNS));
      set(row, col, col == 0 ? FOOD_NUMBERS[pick(3)] : NUMBER_TEXTS[pick(std::size(NUMBER_TEXTS))]);
      what = "set (" + std::to_string(row) + ", " + std::to_string(col) + ")";
    }
    expect_equal_to_scratch("step " + std::to_string(step) + " " + what);
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Edits, CardMirrors,
                         ::testing::Values(Scenario{"FoodsAddedAtTheEnd", 1, 10, 0, 0, 1},
                                           Scenario{"RowsInsertedAndRemovedInTheMiddle", 2, 4, 4, 4, 1},
                                           Scenario{"CellsRetypedAnywhere", 3, 3, 1, 1, 10},
                                           Scenario{"CardEmptiedAndRefilled", 4, 3, 0, 5, 2}),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

TEST(CardSums, EmptyCardAndColumnsWithoutValuesTotalToEmptyTexts) {
  CardSums sums(5, 2);
  EXPECT_EQ(sums.total_texts(), (std::vector<std::string>{"", "", ""}));
  sums.rows_inserted(1, 1);  // a food row whose components have no value
  sums.cell_set(1, 0, "01001");
  sums.cell_set(1, 2, "-0.0");
  EXPECT_EQ(sums.total_texts(), (std::vector<std::string>{"0.0", "", ""}))
      << "an empty sum becomes 0.0 plus the value, so -0.0 totals to 0.0";
}

TEST(CardSums, BlankRowsAndTheTrailingRowDoNotCount) {
  CardSums sums(3, 4);         // total row, a blank row, a food row, trailing row
  sums.cell_set(1, 2, "5.0");  // no food number: a blank row
  sums.cell_set(2, 0, "01001");
  sums.cell_set(2, 2, "0.1");
  sums.cell_set(3, 0, "01002");  // the trailing row is never read
  sums.cell_set(3, 2, "100.0");
  EXPECT_EQ(sums.total_texts(), std::vector<std::string>{"0.1"});
  StatusTotals totals;
  sums.add_foods_to(totals);
  EXPECT_EQ(totals.food_count, 1);
  EXPECT_EQ(totals.total_weight, 0.1);
}

// After one change on a large card only that cell is measured again.
TEST(ColumnWidths, MeasuresOnlyWhatChanged) {
  ColumnWidths widths(3, 2002);
  for (size_t row = 1; row <= 2000; ++row)
    for (int col = 0; col < 3; ++col) widths.cell_changed(row, col, false);
  int measured = 0;
  widths.measure([&](size_t row, int) {
    ++measured;
    return static_cast<int>(row % 100);
  });
  EXPECT_EQ(measured, 6000);
  EXPECT_EQ(widths.widest(1), 99);

  widths.rows_inserted(1000, 1);  // a blank row: nothing to measure
  EXPECT_FALSE(widths.measuring_due());
  widths.cell_changed(1500, 2, false);
  measured = 0;
  widths.measure([&](size_t row, int col) {
    ++measured;
    EXPECT_EQ(row, 1500u);
    EXPECT_EQ(col, 2);
    return 500;
  });
  EXPECT_EQ(measured, 1);
  EXPECT_EQ(widths.widest(2), 500);
  widths.rows_erased(1500, 1);  // the widest cell goes: the column narrows
  EXPECT_EQ(widths.widest(2), 99);
}

}  // namespace
}  // namespace volmika
