#include <gtest/gtest.h>

#include "tools/dataset/csv_table.h"

namespace volmika::dataset {
namespace {

TEST(DatasetCsv, QuotedFieldsHoldSeparatorsQuotesAndLineBreaks) {
  auto rows = parse_csv("a,\"b,c\",\"say \"\"hi\"\"\"\n01,\"line1\nline2\",\r\n\"\",x");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (CsvRow{"a", "b,c", "say \"hi\""}));
  EXPECT_EQ(rows[1], (CsvRow{"01", "line1\nline2", ""}));
  EXPECT_EQ(rows[2], (CsvRow{"", "x"}));
}

TEST(DatasetCsv, FinalLineEndAndByteOrderMark) {
  EXPECT_EQ(parse_csv("\xEF\xBB\xBF"
                      "a,b\n"),
            (std::vector<CsvRow>{{"a", "b"}}));
  EXPECT_EQ(parse_csv("a\n\nb"), (std::vector<CsvRow>{{"a"}, {""}, {"b"}}));
  EXPECT_TRUE(parse_csv("").empty());
}

TEST(DatasetCsv, BrokenQuotingIsAnError) {
  EXPECT_THROW(parse_csv("a,\"b\nc"), CsvError);
  EXPECT_THROW(parse_csv("a,\"b\"c,d"), CsvError);
}

}  // namespace
}  // namespace volmika::dataset
