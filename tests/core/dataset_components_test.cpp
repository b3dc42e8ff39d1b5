#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/dataset/component_columns.h"

namespace volmika::dataset {
namespace {

TEST(DatasetComponentName, BarBecomesHyphenAndFullWidthLettersAndDigitsAscii) {
  EXPECT_EQ(component_name("α|カロテン"), "α-カロテン");
  EXPECT_EQ(component_name("ビタミンＢ１"), "ビタミンB1");
  EXPECT_EQ(component_name("ビタミンB２"), "ビタミンB2");
  EXPECT_EQ(component_name("ビタミンＢ１２"), "ビタミンB12");
  EXPECT_EQ(component_name("ｚｚ０９ＡＺ"), "zz09AZ");
  // Other full-width characters stay.
  EXPECT_EQ(component_name("利用可能炭水化物（単糖当量）"), "利用可能炭水化物（単糖当量）");
}

TEST(DatasetComponentPrecision, ByIdentifier) {
  for (const char* id :
       {"REFUSE", "ENERC", "ENERC_KCAL", "CHOLE", "NA",    "K",      "CA",      "MG",       "P",    "ID",  "SE",
        "CR",     "MO",    "RETOL",      "CARTA", "CARTB", "CRYPXB", "CARTBEQ", "VITA_RAE", "VITK", "FOL", "VITC"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(component_precision(id), 0);
  }
  for (const char* id :
       {"CU", "MN", "THIA", "RIBF", "VITB6A", "PANTAC", "FACID", "FASAT", "FAMS", "FAPU", "FAPUN3", "FAPUN6"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(component_precision(id), 2);
  }
  for (const char* id :
       {"WATER", "PROT-", "FAT-", "FE", "ZN", "VITD", "VITB12", "BIOT", "NACL_EQ", "F18D2N6", "FAUN", "na", ""}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(component_precision(id), 1);
  }
}

TEST(DatasetComponentColumns, IdentifiedColumnsRightOfTheNameInOrder) {
  const std::vector<std::string> header = {"食品番号", "食品名", "廃棄率", "エネルギー", "", "β|カロテン", "備考"};
  const std::vector<std::string> ids = {"", "成分識別子", "REFUSE", " ENERC_KCAL ", "", "CARTB", ""};
  const std::vector<std::string> units = {"", "単位", "%", "kcal", "", "μg", ""};
  auto cols = find_component_columns(header, ids, units, 2);
  ASSERT_EQ(cols.size(), 3u);
  EXPECT_EQ(cols[0].column, 2u);
  EXPECT_EQ(cols[0].identifier, "REFUSE");
  EXPECT_EQ(cols[1].column, 3u);
  EXPECT_EQ(cols[1].identifier, "ENERC_KCAL");
  EXPECT_EQ(cols[1].unit, "kcal");
  EXPECT_EQ(cols[1].precision, 0);
  EXPECT_EQ(cols[2].column, 5u);  // the unnamed marker column is skipped
  EXPECT_EQ(cols[2].name, "β-カロテン");
  EXPECT_EQ(cols[2].unit, "μg");
}

}  // namespace
}  // namespace volmika::dataset
