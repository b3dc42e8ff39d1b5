#include <gtest/gtest.h>

#include "settings/display_settings.h"

namespace volmika {
namespace {

TEST(DisplaySettings, ComponentLabelIsNameAndUnitInBrackets) {
  EXPECT_EQ(component_label({"廃棄率", "%", 0, {}}), "廃棄率 (%)");
  EXPECT_EQ(component_label({"ビタミンB12", "µg", 1, {}}), "ビタミンB12 (µg)");
}

// Cell texts of one row: food number, name, weight, one component.
std::vector<std::string> row(const std::string& number, const std::string& weight) {
  return {number, number.empty() ? "" : "name", weight, number.empty() ? "" : "1.0"};
}

TEST(DisplaySettings, KeptRowsKeepFoodsBlankRowsAndWeightsInOrder) {
  const std::vector<std::string> foodid = {"01001", "01002", "01003", "02001"};
  std::vector<std::vector<std::vector<std::string>>> cards = {
      {row("01002", "12.5"), row("", ""), row("02001", "150"), row("01002", "1e-05")},
      {},
      {row("", ""), row("", "")},
  };
  std::vector<std::vector<KeptRow>> kept = kept_rows(cards, foodid);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0], (std::vector<KeptRow>{{1, 12.5}, {-1, 0.0}, {3, 150.0}, {1, 1e-05}}));
  EXPECT_TRUE(kept[1].empty());
  EXPECT_EQ(kept[2], (std::vector<KeptRow>{{-1, 0.0}, {-1, 0.0}}));
  EXPECT_TRUE(kept[2][0].blank());
  EXPECT_FALSE(kept[0][0].blank());
}

TEST(DisplaySettings, KeptRowsTakeTheFirstPositionOfANumber) {
  // A catalogue never repeats a number; should it, the lookup stays the catalogue's.
  EXPECT_EQ(kept_rows({{row("01001", "5.0")}}, {"09000", "01001", "01001"})[0][0], (KeptRow{1, 5.0}));
}

TEST(DisplaySettings, KeptRowsOfCellsTheProgramDidNotWrite) {
  // Not in the catalogue: kept as a blank row. A weight that does not read: 100 g.
  std::vector<std::vector<KeptRow>> kept = kept_rows({{row("99999", "10.0"), row("01001", "abc")}}, {"01001"});
  EXPECT_EQ(kept[0], (std::vector<KeptRow>{{-1, 0.0}, {0, 100.0}}));
}

}  // namespace
}  // namespace volmika
