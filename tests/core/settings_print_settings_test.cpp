#include <gtest/gtest.h>

#include "settings/print_settings.h"

namespace volmika {
namespace {

struct MarginCase {
  const char* name;
  const char* left;
  const char* top;
  const char* right;
  const char* bottom;
  std::optional<Margins> want;
  MarginField bad;
};

void PrintTo(const MarginCase& c, std::ostream* os) { *os << c.name; }

class MarginFieldsTest : public ::testing::TestWithParam<MarginCase> {};

TEST_P(MarginFieldsTest, ReadsWholeNumbersOrNamesTheFirstBadField) {
  const MarginCase& c = GetParam();
  MarginsReading reading = read_margin_fields(c.left, c.top, c.right, c.bottom);
  EXPECT_EQ(reading.margins, c.want);
  if (!c.want) {
    EXPECT_EQ(reading.bad_field, c.bad);
  }
}

const Margins kPlain{{1, 2}, {3, 4}};

INSTANTIATE_TEST_SUITE_P(
    Cases, MarginFieldsTest,
    ::testing::Values(
        MarginCase{"Plain", "1", "2", "3", "4", kPlain, MarginField::left},
        MarginCase{"FullWidthDigits", "１", "２", "３", "１５", Margins{{1, 2}, {3, 15}}, MarginField::left},
        MarginCase{"BlanksAndIdeographicSpace", " 1\t", "\u30002\u3000", "3", "4", kPlain, MarginField::left},
        MarginCase{"ZeroPlusSignAndMinusZero", "0", "5", "+3", "-0", Margins{{0, 5}, {3, 0}}, MarginField::left},
        MarginCase{"TopNegative", "0", "-5", "+3", "-0", std::nullopt, MarginField::top},
        MarginCase{"BottomMinusOne", "1", "2", "3", "-1", std::nullopt, MarginField::bottom},
        MarginCase{"UnderscoreBetweenDigits", "1_0", "2", "3", "4", Margins{{10, 2}, {3, 4}}, MarginField::left},
        MarginCase{"IntMaximum", "2147483647", "2", "3", "4", Margins{{2147483647, 2}, {3, 4}}, MarginField::left},
        MarginCase{"IntMinimumIsNegative", "1", "-2147483648", "3", "4", std::nullopt, MarginField::top},
        MarginCase{"LeftEmpty", "", "2", "3", "4", std::nullopt, MarginField::left},
        MarginCase{"TopDecimalPoint", "1", "2.0", "3", "4", std::nullopt, MarginField::top},
        MarginCase{"RightExponent", "1", "2", "1e2", "4", std::nullopt, MarginField::right},
        MarginCase{"BottomTooLarge", "1", "2", "3", "2147483648", std::nullopt, MarginField::bottom},
        MarginCase{"BottomLeadingUnderscore", "1", "2", "3", "_4", std::nullopt, MarginField::bottom},
        MarginCase{"RightDoubleUnderscore", "1", "2", "3__0", "4", std::nullopt, MarginField::right},
        MarginCase{"TopWithUnit", "1", "2mm", "3", "4", std::nullopt, MarginField::top},
        MarginCase{"FirstInReadingOrderWins", "1", "x", "3", "y", std::nullopt, MarginField::top}),
    [](const ::testing::TestParamInfo<MarginCase>& info) { return std::string(info.param.name); });

TEST(KnownPaper, PaperIdsStayAndAnythingElseIsA4) {
  EXPECT_EQ(known_paper(0), 0);      // no paper: the printer's own size
  EXPECT_EQ(known_paper(13), 13);    // B5
  EXPECT_EQ(known_paper(120), 120);  // A1, the last paper
  EXPECT_EQ(known_paper(121), a4_paper_id);
  EXPECT_EQ(known_paper(2147483647), a4_paper_id);
  EXPECT_EQ(known_paper(-1), a4_paper_id);
}

TEST(PaperRow, FindsTheOfferedPaperElseTheFirstRow) {
  const std::vector<int> offered = {3, 13, 1, 2};  // A4, B5, Letter, Legal
  EXPECT_EQ(paper_row(offered, 3), 0u);
  EXPECT_EQ(paper_row(offered, 13), 1u);
  EXPECT_EQ(paper_row(offered, 2), 3u);
  EXPECT_EQ(paper_row(offered, 8), 0u);
  EXPECT_EQ(paper_row(offered, -1), 0u);
  EXPECT_EQ(paper_row({3, 13, 13}, 13), 1u);
}

}  // namespace
}  // namespace volmika
