#include "editing/weight_expression.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

namespace volmika {
namespace {

const double INF = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

enum class Expect { Integer, Double, Failure };

struct ExpressionCase {
  const char* name;
  std::string text;
  Expect expect;
  long long integer = 0;
  double real = 0.0;
};

// ctest and failures name a case by its name.
void PrintTo(const ExpressionCase& c, std::ostream* out) { *out << c.name; }

ExpressionCase integer(const char* name, std::string text, long long n) {
  return {name, std::move(text), Expect::Integer, n, 0.0};
}
ExpressionCase real(const char* name, std::string text, double x) {
  return {name, std::move(text), Expect::Double, 0, x};
}
ExpressionCase failure(const char* name, std::string text) { return {name, std::move(text), Expect::Failure}; }

// Doubles compare bit for bit: -0.0 is not 0.0, and NaN equals NaN.
bool same_double(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;
}

class WeightExpression : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(WeightExpression, Evaluates) {
  const ExpressionCase& c = GetParam();
  const std::optional<CalcValue> v = evaluate_weight_expression(c.text);
  const std::string shown = c.text.size() > 60 ? c.text.substr(0, 60) + "..." : c.text;
  switch (c.expect) {
    case Expect::Failure:
      EXPECT_FALSE(v.has_value()) << shown << " gave " << calc_value_text(*v);
      break;
    case Expect::Integer:
      ASSERT_TRUE(v.has_value()) << shown;
      EXPECT_TRUE(v->is_integer) << shown << " gave " << calc_value_text(*v);
      EXPECT_EQ(v->integer, c.integer) << shown;
      EXPECT_EQ(v->real, static_cast<double>(c.integer)) << shown;
      break;
    case Expect::Double:
      ASSERT_TRUE(v.has_value()) << shown;
      EXPECT_FALSE(v->is_integer) << shown << " gave " << calc_value_text(*v);
      EXPECT_TRUE(same_double(v->real, c.real)) << shown << " gave " << calc_value_text(*v);
      break;
  }
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

INSTANTIATE_TEST_SUITE_P(
    DisplayExamples, WeightExpression,
    ::testing::Values(integer("weight_text_integer", "150", 150), real("weight_text_double", "150.0", 150.0),
                      real("weight_text_exponent", "1e-05", 1e-05), real("weight_text_big_exponent", "1.5e+16", 1.5e16),
                      real("weight_text_negative_zero", "-0.0", -0.0),
                      real("full_width_input", "１２．５＊２", 25.0), integer("full_width_integer", "９０＋１０", 100),
                      real("division_gives_double", "100/3", 33.333333333333336), integer("floor_division", "7//2", 3),
                      integer("power", "2**3", 8), integer("subtraction_below_zero", "5-8", -3),
                      failure("leading_zero", "07"), failure("division_by_zero", "1/0"),
                      failure("number_text_of_nan", "nan"), failure("number_text_of_inf", "inf")),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Numbers, WeightExpression,
    ::testing::Values(integer("all_zeros", "00", 0), integer("zero", "0", 0), failure("leading_zero_long", "0007"),
                      real("leading_zero_with_point", "07.5", 7.5), real("leading_zero_with_exponent", "07e1", 70.0),
                      real("trailing_point", "5.", 5.0), real("leading_point", ".5", 0.5),
                      real("point_and_exponent", "1.e2", 100.0), real("capital_exponent", "2E+2", 200.0),
                      failure("lone_point", "."), failure("two_points", "1.2.3"),
                      failure("exponent_without_digits", "1e"), failure("exponent_sign_without_digits", "1e+"),
                      failure("exponent_twice", "1e5e5"), failure("point_after_exponent", "1e5.5"),
                      failure("underscore", "1_000"), failure("space", "1 + 2"), failure("parenthesis", "(1)"),
                      integer("full_width_digit", "\xef\xbc\x91", 1), failure("letter", "x"), failure("hex", "0x10"),
                      real("literal_overflow_is_inf", "1e400", INF), real("literal_underflow_is_zero", "1e-400", 0.0),
                      integer("largest_integer", "9223372036854775807", LLONG_MAX),
                      failure("integer_literal_beyond_64_bits", "9223372036854775808")),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Operators, WeightExpression,
    ::testing::Values(integer("product_before_sum", "2+3*4", 14), integer("sum_after_product", "2*3+4", 10),
                      integer("subtraction_groups_left", "10-2-3", 5), real("division_groups_left", "100/10/4", 2.5),
                      integer("floor_division_groups_left", "100//7//2", 7),
                      integer("power_groups_right", "2**3**2", 512), integer("power_before_product", "2*3**2", 18),
                      integer("sign_after_operator", "1+-2", -1), integer("double_minus", "--5", 5),
                      integer("mixed_signs", "-+-+5", 5), integer("sign_after_minus", "2--3", 5),
                      integer("unary_plus", "+5", 5), integer("sign_before_power_covers_it", "-2**2", -4),
                      integer("sign_before_product_operand", "2*-3", -6), real("signed_exponent", "2**-1", 0.5),
                      real("signed_exponent_covers_its_power", "2**-2**2", 0.0625),
                      integer("doubly_signed_exponent", "2**--2", 4), integer("signed_floor_division", "-7//2", -4),
                      integer("floor_division_by_negative", "7//-2", -4),
                      integer("floor_division_both_negative", "-7//-2", 3), failure("three_stars", "2***3"),
                      failure("three_slashes", "7///2"), failure("four_stars", "2****3"), failure("star_slash", "2*/3"),
                      failure("trailing_operator", "5*"), failure("leading_star", "*5"), failure("lone_minus", "-"),
                      failure("trailing_sign", "5+"), failure("empty", ""), failure("two_numbers", "1.2.3+4")),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Arithmetic, WeightExpression,
    ::testing::Values(
        real("true_division_of_integers_is_double", "6/3", 2.0), real("zero_over_negative", "0/-5", -0.0),
        // Correctly rounded from the exact quotient, not from two rounded operands.
        real("large_integer_division_rounds_once", "9007199254740993/3", 3002399751580331.0),
        real("integer_and_double", "1+0.5", 1.5), real("sum_of_doubles", "0.1+0.2", 0.30000000000000004),
        real("double_floor_division", "7.5//2", 3.0), real("double_floor_division_negative", "-7.5//2", -4.0),
        real("double_floor_division_uses_remainder", "1//0.1", 9.0),
        real("double_floor_division_negative_remainder", "-1//0.1", -10.0),
        real("double_floor_division_negative_zero", "0.0//-1", -0.0), failure("floor_division_by_zero", "1//0"),
        failure("floor_division_by_double_zero", "1.5//0.0"), failure("division_by_double_zero", "1/0.0"),
        failure("division_by_zero_after_product", "5*2/0"), integer("integer_power_zero_exponent", "0**0", 1),
        real("integer_negative_exponent_gives_double", "4**-1", 0.25), real("double_power", "1.5**2", 2.25),
        real("fractional_exponent", "2**0.5", 1.4142135623730951), failure("zero_to_negative_power", "0**-1"),
        failure("double_zero_to_negative_power", "0.0**-1"), real("double_zero_to_zero", "0.0**0", 1.0),
        real("infinite_base_to_zero", "1e400**0", 1.0), real("infinite_base_to_negative", "1e400**-1", 0.0),
        real("huge_exponent_gives_inf", "2**1e400", INF), failure("zero_to_minus_infinity", "0**-1e400"),
        real("power_underflow_is_zero", "2**-1075", 0.0), real("smallest_subnormal", "2**-1074", 5e-324),
        real("product_overflow_is_inf", "1e308*10", INF), real("inf_minus_inf_is_nan", "1e400-1e400", NaN),
        real("floor_division_of_inf", "1e400//1", NaN), real("floor_division_overflow", "1//1e-320", INF)),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Limits, WeightExpression,
    ::testing::Values(
        integer("power_near_limit", "3**39", 4052555153018976267), failure("power_beyond_64_bits", "3**40"),
        integer("power_of_two_below_limit", "2**62", 4611686018427387904LL), failure("power_of_two_at_limit", "2**63"),
        integer("smallest_integer", "-9223372036854775807-1", LLONG_MIN),
        integer("smallest_integer_from_product", "-4611686018427387904*2", LLONG_MIN),
        failure("smallest_over_minus_one", "-4611686018427387904*2//-1"),
        failure("smallest_times_minus_one", "-4611686018427387904*2*-1"),
        failure("sum_beyond_64_bits", "9223372036854775807+1"),
        failure("difference_beyond_64_bits", "-9223372036854775807-2"),
        failure("product_beyond_64_bits", "4294967296*4294967296"), failure("astronomical_power", "9**9**9**9"),
        failure("power_tower", repeat("2**", 1000) + "2"), integer("one_to_largest_power", "1**9223372036854775807", 1),
        integer("zero_to_largest_power", "0**9223372036854775807", 0), failure("double_power_overflow", "2.0**10000"),
        failure("integer_power_overflow", "2**10000"),
        real("double_with_many_digits", repeat("1", 300) + ".0", 1.1111111111111112e299),
        real("long_fraction", "0." + repeat("0", 100000) + "1", 0.0), failure("long_integer", repeat("9", 100000)),
        integer("long_sum", repeat("1+", 100000) + "1", 100001),
        integer("long_sign_chain", repeat("-", 1000001) + "5", -5),
        integer("long_one_tower", repeat("1**", 100000) + "1", 1),
        real("long_signed_tower", repeat("1.0**-", 100000) + "2", 1.0),
        failure("deep_parentheses", repeat("(", 100000) + "1" + repeat(")", 100000)),
        failure("long_operator_run", "1" + repeat("*", 100000) + "1"), failure("only_signs", repeat("-", 100000))),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalcValueText, IntegerIsPlainDecimalAndDoubleIsNumberText) {
  EXPECT_EQ(calc_value_text(CalcValue{true, 150, 150.0}), "150");
  EXPECT_EQ(calc_value_text(CalcValue{true, 0, 0.0}), "0");
  EXPECT_EQ(calc_value_text(CalcValue{true, LLONG_MIN, static_cast<double>(LLONG_MIN)}), "-9223372036854775808");
  EXPECT_EQ(calc_value_text(CalcValue{false, 0, 150.0}), "150.0");
  EXPECT_EQ(calc_value_text(CalcValue{false, 0, 33.333333333333336}), "33.333333333333336");
  EXPECT_EQ(calc_value_text(CalcValue{false, 0, 1e-05}), "1e-05");
  EXPECT_EQ(calc_value_text(CalcValue{false, 0, -0.0}), "-0.0");
  EXPECT_EQ(calc_value_text(CalcValue{false, 0, INF}), "inf");
  EXPECT_EQ(calc_value_text(CalcValue{false, 0, NaN}), "nan");
}

// The display holds the text of a result and later keys append to it, so a
// shown value must read back as the same value.
TEST(CalcValueText, ShownResultsReadBackUnchanged) {
  for (const char* text : {"100/3", "150", "1e-05*3", "2**-30", "7.5//2", "-0.0", "0.1+0.2", "123456789*1000",
                           "1e15+0.3", "1e300*3", "5e-324"}) {
    const std::optional<CalcValue> first = evaluate_weight_expression(text);
    ASSERT_TRUE(first) << text;
    const std::optional<CalcValue> again = evaluate_weight_expression(calc_value_text(*first));
    ASSERT_TRUE(again) << text;
    EXPECT_EQ(again->is_integer, first->is_integer) << text;
    EXPECT_EQ(again->integer, first->integer) << text;
    EXPECT_TRUE(same_double(again->real, first->real)) << text;
  }
}

}  // namespace
}  // namespace volmika
