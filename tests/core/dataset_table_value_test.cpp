#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/dataset/table_value.h"

namespace volmika::dataset {
namespace {

TEST(DatasetTableValue, NotationsBecomeTheirFloats) {
  struct Case {
    const char* text;
    float value;
    bool sign_dropped;
  };
  const Case cases[] = {
      {"12.7", 12.7f, false},   {"(12.7)", 12.7f, false}, {"0", 0.0f, false},     {"(0)", 0.0f, false},
      {"（0）", 0.0f, false},   {"Tr", 0.0f, false},      {"(Tr)", 0.0f, false},  {"20.3†", 20.3f, false},
      {"1452", 1452.0f, false}, {"-30.5", 30.5f, true},   {"0.04", 0.04f, false}, {"(3.8)", 3.8f, false},
      {"6.14", 6.14f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto v = table_value(c.text);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->value, c.value);  // the nearest float, bit for bit
    EXPECT_FALSE(std::signbit(v->value));
    EXPECT_EQ(v->sign_dropped, c.sign_dropped);
  }
}

TEST(DatasetTableValue, NoValueMarksBecomeNaN) {
  for (const char* text : {"-", "*"}) {
    SCOPED_TRACE(text);
    auto v = table_value(text);
    ASSERT_TRUE(v.has_value());
    EXPECT_TRUE(std::isnan(v->value));
  }
}

TEST(DatasetTableValue, OtherTextsAreRefused) {
  for (const char* text : {"",      " 1",  "1 ",  "1.",  ".5",   "1e3", "inf",  "nan", "tr",  "TR",    "(1",   "1)",
                           "((1))", "(-)", "--1", "1,5", "１２", "+1",  "0x10", "†",   "-Tr", "1.2.3", "(1)†x"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(table_value(text).has_value());
  }
}

}  // namespace
}  // namespace volmika::dataset
