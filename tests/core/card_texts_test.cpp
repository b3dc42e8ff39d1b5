#include "editing/card_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace volmika {
namespace {

const double no_value = std::numeric_limits<double>::quiet_NaN();

TEST(WeightText, DoubleIsNumberTextAndIntegerIsPlainDecimal) {
  EXPECT_EQ(weight_text(100.0), "100.0");
  EXPECT_EQ(weight_text(0.25), "0.25");
  EXPECT_EQ(weight_text(150LL), "150");
  EXPECT_EQ(weight_text(0LL), "0");
}

TEST(ComponentTexts, FollowTheDisplayedListAndLeaveNaNEmpty) {
  std::vector<double> values(170, no_value);
  values[2] = 12.5;
  values[7] = 5.34 * 30.0 / 100.0;  // a value scaled to a weight carries binary noise
  const std::vector<std::string> texts = component_texts(values, {7, 5, 2});
  EXPECT_EQ(texts, (std::vector<std::string>{"1.602", "", "12.5"}));
}

TEST(ComponentTexts, EmptyListGivesNoTexts) { EXPECT_TRUE(component_texts(std::vector<double>(170, 1.0), {}).empty()); }

TEST(ColumnSum, StartsEmptyAndIgnoresEmptyCells) {
  ColumnSum sum;
  EXPECT_EQ(sum.text(), "");
  sum.add("");
  EXPECT_EQ(sum.text(), "") << "an empty cell must not turn the sum into 0.0";
  sum.add("0.0");
  EXPECT_EQ(sum.text(), "0.0");
}

TEST(ColumnSum, AddsTopToBottom) {
  // Rounding makes the order visible: 1e16 + 1 + 1 stays 1e16 from the top,
  // while 1 + 1 + 1e16 would give 1.0000000000000002e+16.
  ColumnSum sum;
  for (const char* cell : {"1e+16", "1.0", "1.0"}) sum.add(cell);
  EXPECT_EQ(sum.text(), "1e+16");
}

// A card with three columns of components: rows are grid rows 1 .. n-2.
class TotalTexts : public ::testing::Test {
 protected:
  static constexpr int column_count = 6;
};

TEST_F(TotalTexts, SumShowsFifteenSignificantDigits) {
  const std::vector<std::vector<std::string>> rows = {
      {"01001", "A", "0.1", "1.0", "2.0", "3.0"},
      {"01002", "B", "0.2", "1.0", "2.0", "3.0"},
  };
  EXPECT_EQ(total_texts(rows, column_count), (std::vector<std::string>{"0.3", "2.0", "4.0", "6.0"}));
}

TEST_F(TotalTexts, MissingValuesAreLeftOutAndAColumnWithoutValuesStaysEmpty) {
  const std::vector<std::vector<std::string>> rows = {
      {"01001", "A", "100.0", "5.5", "", ""},
      {"01002", "B", "50.0", "", "", "0.10000000149011612"},
  };
  EXPECT_EQ(total_texts(rows, column_count), (std::vector<std::string>{"150.0", "5.5", "", "0.100000001490116"}));
}

TEST_F(TotalTexts, RowsWithoutFoodNumberAreSkipped) {
  // The second row has no food number; whatever else it holds is not counted.
  const std::vector<std::vector<std::string>> rows = {
      {"01001", "A", "150", "1.0", "", ""},
      {"", "", "999.0", "999.0", "999.0", ""},
      {"", "", "", "", "", ""},
      {"01002", "B", "100.0", "2.0", "", ""},
  };
  EXPECT_EQ(total_texts(rows, column_count), (std::vector<std::string>{"250.0", "3.0", "", ""}));
}

TEST_F(TotalTexts, CardWithoutFoodsHasEmptyTotals) {
  EXPECT_EQ(total_texts({}, column_count), std::vector<std::string>(4, ""));
  EXPECT_EQ(total_texts({{"", "", "", "", "", ""}}, column_count), std::vector<std::string>(4, ""));
}

TEST_F(TotalTexts, NoComponentColumnsGivesOnlyTheWeightTotal) {
  EXPECT_EQ(total_texts({{"01001", "A", "12.5"}}, 3), std::vector<std::string>{"12.5"});
}

// The refuse rate is each food's own figure: its column is never totalled.
TEST_F(TotalTexts, TheRefuseRateColumnIsNotTotalled) {
  const std::vector<std::vector<std::string>> rows = {
      {"12004", "egg", "50.0", "14.0", "71.0", "6.1"},
      {"06182", "tomato", "100.0", "3.0", "20.0", "0.7"},
  };
  const std::vector<bool> summed = summed_columns({0, 2, 5});
  EXPECT_EQ(summed, (std::vector<bool>{true, false, true, true}));
  EXPECT_EQ(total_texts(rows, column_count, summed), (std::vector<std::string>{"150.0", "", "91.0", "6.8"}));
  EXPECT_EQ(summed_columns({2, 0}), (std::vector<bool>{true, true, false})) << "wherever the rate is shown";
}

TEST(ComponentHeaders, NamesSharedByTwoShownComponentsCarryTheirUnits) {
  const std::vector<ComponentRow> comps = {
      {"廃棄率", "%", 0, {}}, {"エネルギー", "kJ", 0, {}}, {"エネルギー", "kcal", 0, {}}, {"水分", "g", 1, {}}};
  const struct {
    const char* name;
    std::vector<int> disp;
    std::vector<std::string> headers;
  } cases[] = {
      {"both energies", {1, 2, 3}, {"エネルギー(kJ)", "エネルギー(kcal)", "水分"}},
      {"one energy", {2, 3, 0}, {"エネルギー", "水分", "廃棄率"}},
      {"one component shown twice", {2, 2}, {"エネルギー", "エネルギー"}},
      {"no components", {}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(component_headers(comps, c.disp), c.headers) << c.name;
}

TEST(UnreadableWeightText, QuotesTheTypedText) {
  EXPECT_EQ(unreadable_weight_text("abc"), "使用重量 abc は数値として読めません。");
}

TEST(StatusTotals, CountsFoodsAndFormatsTheWeightOnce) {
  StatusTotals totals;
  totals.add_food("100.0");
  totals.add_food("0.25");
  EXPECT_EQ(totals.food_count, 2);
  // 100.25 is exact; the tie rounds half up, as a spreadsheet shows it.
  EXPECT_EQ(total_weight_text(totals.total_weight), "総重量: 100.3 g");
  EXPECT_EQ(food_count_text(totals.food_count), "総選択食品数: 2");
}

TEST(StatusTotals, IntegerWeightTextCountsAsDouble) {
  StatusTotals totals;
  totals.add_food("150");
  EXPECT_DOUBLE_EQ(totals.total_weight, 150.0);
  EXPECT_EQ(total_weight_text(totals.total_weight), "総重量: 150.0 g");
}

TEST(StatusTexts, InitialAndComponentCountTexts) {
  StatusTotals none;
  EXPECT_EQ(food_count_text(none.food_count), "総選択食品数: 0");
  EXPECT_EQ(total_weight_text(none.total_weight), "総重量: 0.0 g");
  EXPECT_EQ(component_count_text(3), "表示成分数: 3");
  EXPECT_EQ(component_count_text(0), "表示成分数: 0");
}

}  // namespace
}  // namespace volmika
