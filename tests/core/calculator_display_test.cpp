#include "editing/calculator_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace volmika {
namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// One display text through "＝" and through "OK". `stored` is the weight text
// that OK stores, or "" when OK stores nothing.
struct KeyCase {
  const char* name;
  const char* display;
  const char* after_equals;
  const char* stored;
};

// ctest and failures name a case by its name.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class EqualsAndOk : public ::testing::TestWithParam<KeyCase> {};

TEST_P(EqualsAndOk, ShowAndStore) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(display_after_equals(c.display), c.after_equals);
  const OkOutcome ok = display_after_ok(c.display);
  EXPECT_EQ(ok.display, c.stored);
  if (std::string(c.stored).empty()) {
    EXPECT_FALSE(ok.weight.has_value()) << calc_value_text(*ok.weight);
  } else {
    ASSERT_TRUE(ok.weight.has_value());
    EXPECT_EQ(calc_value_text(*ok.weight), c.stored);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EqualsAndOk,
                         ::testing::Values(KeyCase{"weight_unchanged", "150.0", "150.0", "150.0"},
                                           KeyCase{"typed_integer", "150", "150", "150"},
                                           KeyCase{"division", "100/3", "33.333333333333336", "33.333333333333336"},
                                           KeyCase{"double_slash", "7//2", "3", "3"},
                                           KeyCase{"double_star", "2**3", "8", "8"},
                                           KeyCase{"zero_is_a_weight", "0", "0", "0"},
                                           KeyCase{"negative_zero", "-0.0", "-0.0", "0.0"},
                                           KeyCase{"leading_zero", "07", "", ""}, KeyCase{"negative", "5-8", "", ""},
                                           KeyCase{"division_by_zero", "1/0", "", ""}, KeyCase{"empty", "", "", ""},
                                           // Shown, but never a weight.
                                           KeyCase{"overflow_to_inf", "1e308*10", "inf", ""},
                                           KeyCase{"nan_from_infinities", "1e400-1e400", "nan", ""},
                                           KeyCase{"shown_inf_again", "inf", "", ""},
                                           KeyCase{"largest_weight", "1000*1000", "1000000", "1000000"},
                                           KeyCase{"above_the_largest_weight", "1000000.5", "1000000.5", ""},
                                           KeyCase{"huge_but_finite", "1e308", "1e+308", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefuseCase {
  const char* name;
  const char* display;
  double refuse;
  const char* added;
  const char* removed;
};

void PrintTo(const RefuseCase& c, std::ostream* out) { *out << c.name; }

class RefuseKeys : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(RefuseKeys, AddAndRemoveTheRefuse) {
  const RefuseCase& c = GetParam();
  EXPECT_EQ(display_after_refuse_added(c.display, c.refuse), c.added);
  EXPECT_EQ(display_after_refuse_removed(c.display, c.refuse), c.removed);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefuseKeys,
                         ::testing::Values(RefuseCase{"twenty_percent", "100", 0.2, "125.0", "80.0"},
                                           RefuseCase{"no_refuse", "150", 0.0, "150.0", "150.0"},
                                           RefuseCase{"expression", "50*2", 0.2, "125.0", "80.0"},
                                           RefuseCase{"all_refuse", "100", 1.0, "", "0.0"},
                                           RefuseCase{"no_sign_test", "-100", 0.2, "-125.0", "-80.0"},
                                           RefuseCase{"missing_refuse_rate", "100", NaN, "nan", "nan"},
                                           RefuseCase{"failed_evaluation", "1/0", 0.2, "", ""},
                                           RefuseCase{"empty_display", "", 0.2, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The refuse keys show a double, which OK then stores as it stands.
TEST(RefuseKeyResult, IsStoredByOkWhenNotNegative) {
  const OkOutcome ok = display_after_ok(display_after_refuse_removed("100", 0.2));
  ASSERT_TRUE(ok.weight.has_value());
  EXPECT_FALSE(ok.weight->is_integer);
  EXPECT_EQ(ok.weight->real, 80.0);
  EXPECT_FALSE(display_after_ok(display_after_refuse_added("-100", 0.2)).weight.has_value());
}

}  // namespace
}  // namespace volmika
