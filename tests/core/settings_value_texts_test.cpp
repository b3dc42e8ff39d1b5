#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "settings/value_texts.h"

namespace volmika {
namespace {

const std::vector<int> kDefaultList = {2, 5, 7, 8, 12, 17, 18, 19, 21, 22, 34, 35, 42, 43, 45, 49, 51, 53};

TEST(ValueTexts, WritesTheExactForms) {
  EXPECT_EQ(pair_text({100, 100}), "(100, 100)");
  EXPECT_EQ(pair_text({-1200, 80}), "(-1200, 80)");
  EXPECT_EQ(list_text({}), "[]");
  EXPECT_EQ(list_text({7}), "[7]");
  EXPECT_EQ(list_text(kDefaultList), "[2, 5, 7, 8, 12, 17, 18, 19, 21, 22, 34, 35, 42, 43, 45, 49, 51, 53]");
  EXPECT_EQ(margins_text({{10, 20}, {-3, 0}}), "((10, 20), (-3, 0))");
  EXPECT_EQ(bool_text(true), "True");
  EXPECT_EQ(bool_text(false), "False");
  EXPECT_EQ(int_text(-42), "-42");
}

TEST(ValueTexts, PairReader) {
  struct Case {
    const char* text;
    std::optional<IntPair> want;
  };
  const Case cases[] = {
      {"(100, 100)", IntPair{100, 100}},
      {"(-1200,80)", IntPair{-1200, 80}},
      {"  (  7 ,\t-8  )  ", IntPair{7, -8}},
      {"(2147483647, -2147483648)", IntPair{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}},
      {"(2147483648, 0)", std::nullopt},  // does not fit int
      {"(1, 2, 3)", std::nullopt},
      {"(1)", std::nullopt},
      {"(1, )", std::nullopt},
      {"[1, 2]", std::nullopt},
      {"1, 2", std::nullopt},
      {"(1.5, 2)", std::nullopt},
      {"(1 2, 3)", std::nullopt},
      {"(1, 2)x", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(read_pair(c.text), c.want);
  }
}

TEST(ValueTexts, ListReader) {
  struct Case {
    const char* text;
    std::optional<std::vector<int>> want;
  };
  const Case cases[] = {
      {"[]", std::vector<int>{}},
      {"[ ]", std::vector<int>{}},
      {" [ 2, 5, 7 ] ", std::vector<int>{2, 5, 7}},
      {"[2,5,7]", std::vector<int>{2, 5, 7}},
      {"[9, 3, 3]", std::vector<int>{9, 3, 3}},  // stored order kept
      {"[ 2, 5, 7, 8, 12, 17, 18, 19, 21, 22, 34, 35, 42, 43, 45, 49, 51, 53 ]", kDefaultList},
      {"[-1]", std::vector<int>{-1}},  // range is the store's business
      {"[1, 2,]", std::nullopt},
      {"[, 1]", std::nullopt},
      {"[1 2]", std::nullopt},
      {"(1, 2)", std::nullopt},
      {"[1, 2", std::nullopt},
      {"[a]", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(read_list(c.text), c.want);
  }
}

TEST(ValueTexts, MarginsReader) {
  struct Case {
    const char* text;
    std::optional<Margins> want;
  };
  const Case cases[] = {
      {"(( 10, 10 ), ( 10, 10 ))", Margins{{10, 10}, {10, 10}}},
      {"((1, 2), (3, 4))", Margins{{1, 2}, {3, 4}}},
      {" ( (1,2) , (-3,4) ) ", Margins{{1, 2}, {-3, 4}}},
      {"((1, 2), (3, 4), (5, 6))", std::nullopt},
      {"((1, 2) (3, 4))", std::nullopt},
      {"((1, 2))", std::nullopt},
      {"(1, 2)", std::nullopt},
      {"((1, 2), 3)", std::nullopt},
      {"((1, 2), (3, 4)", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(read_margins(c.text), c.want);
  }
}

TEST(ValueTexts, BoolAndIntReaders) {
  for (const char* t : {"1", "yes", "TRUE", "True", "On", " true "}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(read_bool(t), true);
  }
  for (const char* t : {"0", "no", "NO", "False", "oFF", "\tfalse\t"}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(read_bool(t), false);
  }
  for (const char* t : {"", "2", "y", "t", "truee", "yes no"}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(read_bool(t), std::nullopt);
  }

  EXPECT_EQ(read_int(" 3 "), 3);
  EXPECT_EQ(read_int("-7"), -7);
  EXPECT_EQ(read_int("3.0"), std::nullopt);
  EXPECT_EQ(read_int("3a"), std::nullopt);
  EXPECT_EQ(read_int("-2147483649"), std::nullopt);
  EXPECT_EQ(read_int(""), std::nullopt);
}

TEST(ValueTexts, WrittenTextsReadBack) {
  const IntPair p{-1200, 80};
  EXPECT_EQ(read_pair(pair_text(p)), p);
  EXPECT_EQ(read_list(list_text(kDefaultList)), kDefaultList);
  EXPECT_EQ(read_list(list_text({})), std::vector<int>{});
  const Margins m{{-5, 0}, {15, 20}};
  EXPECT_EQ(read_margins(margins_text(m)), m);
  EXPECT_EQ(read_bool(bool_text(false)), false);
  EXPECT_EQ(read_int(int_text(std::numeric_limits<int>::min())), std::numeric_limits<int>::min());
}

}  // namespace
}  // namespace volmika
