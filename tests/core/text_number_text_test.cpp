#include "text/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace volmika {
namespace {

std::uint64_t bits_of(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

double double_of_bits(std::uint64_t bits) {
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

bool reads_back_as(const std::string& text, double x) {
  return bits_of(std::strtod(text.c_str(), nullptr)) == bits_of(x);
}

bool all_digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Significant digits and decimal exponent of the first one, taken from a
// number text (positional or exponent form) of a nonzero finite value.
struct Decimal {
  std::string digits;
  int exponent;
};

Decimal decimal_of(std::string text) {
  if (text[0] == '-') text.erase(0, 1);
  int exponent_part = 0;
  const std::size_t e_at = text.find('e');
  if (e_at != std::string::npos) {
    exponent_part = std::atoi(text.c_str() + e_at + 1);
    text.erase(e_at);
  }
  const std::size_t point = text.find('.');
  const std::size_t whole_length = point == std::string::npos ? text.size() : point;
  if (point != std::string::npos) text.erase(point, 1);
  const std::size_t first = text.find_first_not_of('0');
  const std::size_t last = text.find_last_not_of('0');
  Decimal d;
  d.digits = text.substr(first, last - first + 1);
  d.exponent = static_cast<int>(whole_length) - 1 - static_cast<int>(first) + exponent_part;
  return d;
}

std::string scientific_text(const std::string& digits, int exponent) {
  std::string text = digits.substr(0, 1) + "." + digits.substr(1);
  return text + "e" + std::to_string(exponent);
}

// Digits of `digits` + 1 in the last place ("129" -> "130", "99" -> "100").
std::string next_up(std::string digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return "1" + digits;
}

// Checks the layout, the round trip, that no shorter decimal reads back as
// x, and that the digits are the closest of their length to x.
void expect_number_text_of(double x) {
  SCOPED_TRACE(testing::Message() << std::hexfloat << x);
  const std::string text = number_text(x);
  EXPECT_TRUE(reads_back_as(text, x)) << text;

  const bool negative = std::signbit(x);
  ASSERT_EQ(negative, text[0] == '-') << text;
  const std::string body = negative ? text.substr(1) : text;
  const double magnitude = std::fabs(x);
  if (magnitude >= 1e-4 && magnitude < 1e16) {
    const std::size_t point = body.find('.');
    ASSERT_NE(point, std::string::npos) << text;
    const std::string whole = body.substr(0, point);
    const std::string fraction = body.substr(point + 1);
    EXPECT_TRUE(all_digits(whole) && all_digits(fraction)) << text;
    EXPECT_TRUE(whole == "0" || whole[0] != '0') << text;
    EXPECT_TRUE(fraction == "0" || fraction.back() != '0') << text;
  } else {
    const std::size_t e_at = body.find('e');
    ASSERT_NE(e_at, std::string::npos) << text;
    const std::string mantissa = body.substr(0, e_at);
    const std::string exponent = body.substr(e_at + 1);
    EXPECT_TRUE(mantissa[0] >= '1' && mantissa[0] <= '9') << text;
    if (mantissa.size() > 1) {
      EXPECT_EQ(mantissa[1], '.') << text;
      EXPECT_TRUE(all_digits(mantissa.substr(2))) << text;
      EXPECT_NE(mantissa.back(), '0') << text;
    }
    ASSERT_GE(exponent.size(), 3u) << text;
    EXPECT_TRUE(exponent[0] == '+' || exponent[0] == '-') << text;
    const std::string exponent_digits = exponent.substr(1);
    EXPECT_TRUE(all_digits(exponent_digits)) << text;
    EXPECT_TRUE(exponent_digits.size() == 2 || exponent_digits[0] != '0') << text;
  }

  const Decimal d = decimal_of(text);
  const std::size_t n = d.digits.size();
  if (n > 1) {
    // Any shorter decimal that reads back lies between x and one of the two
    // neighbours of x with n - 1 digits, so that neighbour would too.
    const std::string below = d.digits.substr(0, n - 1);
    EXPECT_FALSE(reads_back_as(scientific_text(below, d.exponent), x)) << text;
    const std::string above = next_up(below);  // "99" -> "100" is 10^1 more
    const int above_exponent = d.exponent + (above.size() > below.size());
    EXPECT_FALSE(reads_back_as(scientific_text(above, above_exponent), x)) << text;
  }
  // glibc printf rounds exactly: when the nearest n-digit decimal reads back,
  // it is the one to write.
  char nearest[64];
  std::snprintf(nearest, sizeof nearest, "%.*e", static_cast<int>(n) - 1, x);
  if (reads_back_as(nearest, x)) {
    EXPECT_EQ(decimal_of(nearest).digits, d.digits) << text << " " << nearest;
  }
}

TEST(NumberText, KnownTexts) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {nan, "nan"},
      {-nan, "nan"},
      {inf, "inf"},
      {-inf, "-inf"},
      {100.0, "100.0"},
      {12.5, "12.5"},
      {-1234.5, "-1234.5"},
      {0.3, "0.3"},
      {0.1 + 0.2, "0.30000000000000004"},
      {2.0 / 3.0, "0.6666666666666666"},
      {static_cast<double>(0.1f), "0.10000000149011612"},
      {0.0001, "0.0001"},
      {0.00012, "0.00012"},
      {9.999999999999999e-05, "9.999999999999999e-05"},
      {1e-05, "1e-05"},
      {1e-07, "1e-07"},
      {1e15, "1000000000000000.0"},
      {9999999999999998.0, "9999999999999998.0"},
      {123456789012345.6, "123456789012345.6"},
      {1e16, "1e+16"},
      {1.5e16, "1.5e+16"},
      {-1e22, "-1e+22"},
      {1e100, "1e+100"},
      {1e300, "1e+300"},
      {5e-324, "5e-324"},
      {2.2250738585072014e-308, "2.2250738585072014e-308"},
      {1.7976931348623157e308, "1.7976931348623157e+308"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(number_text(c.x), c.text);
  }
}

TEST(NumberText, LayoutBoundaries) {
  // Powers of ten and their neighbours cross the layout switch and the
  // digit-count changes.
  for (int e = -30; e <= 30; ++e) {
    const double p = std::pow(10.0, e);
    for (double x : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300)}) {
      expect_number_text_of(x);
      expect_number_text_of(-x);
    }
  }
  for (double x : {std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::min(),
                   std::numeric_limits<double>::max(), 0.5, 1.0, 2.0}) {
    expect_number_text_of(x);
  }
}

TEST(NumberText, RandomBitPatterns) {
  std::mt19937_64 random(20240601);
  for (int i = 0; i < 20000; ++i) {
    const double x = double_of_bits(random());
    if (!std::isfinite(x) || x == 0.0) continue;
    expect_number_text_of(x);
  }
}

TEST(NumberText, RandomShortDecimals) {
  // Values typed or computed as few-digit decimals, around the layout switch.
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> digit_count(1, 17);
  std::uniform_int_distribution<int> exponent(-25, 25);
  for (int i = 0; i < 20000; ++i) {
    std::string digits;
    const int n = digit_count(random);
    for (int k = 0; k < n; ++k) digits += static_cast<char>('0' + random() % 10);
    const std::string text = digits + "e" + std::to_string(exponent(random) - n / 2);
    const double x = std::strtod(text.c_str(), nullptr);
    if (x == 0.0) continue;
    expect_number_text_of(random() % 2 ? x : -x);
  }
}

TEST(NumberText, WidenedFloats) {
  std::mt19937 random(11);
  for (int i = 0; i < 5000; ++i) {
    const std::uint32_t bits = random();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (!std::isfinite(f) || f == 0.0f) continue;
    expect_number_text_of(static_cast<double>(f));
  }
}

TEST(FixedText, RoundsTheExactBinaryValueTiesToEven) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double x;
    int decimals;
    const char* text;
  } cases[] = {
      {2.675, 2, "2.67"},  // binary value 2.67499999...
      {-2.675, 2, "-2.67"},
      {0.125, 2, "0.12"},  // exact tie, to even
      {0.375, 2, "0.38"},
      {100.25, 1, "100.2"},
      {0.25, 1, "0.2"},
      {0.35, 1, "0.3"},
      {1.005, 2, "1.00"},
      {0.5, 0, "0"},
      {1.5, 0, "2"},
      {2.5, 0, "2"},
      {-0.5, 0, "-0"},
      {-0.04, 1, "-0.0"},
      {-0.0, 2, "-0.00"},
      {12.0, 0, "12"},
      {12.0, 3, "12.000"},
      {0.1, 20, "0.10000000000000000555"},
      {1e22, 3, "10000000000000000000000.000"},
      {nan, 2, "nan"},
      {-nan, 2, "nan"},
      {inf, 1, "inf"},
      {-inf, 1, "-inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fixed_text(c.x, c.decimals), c.text) << c.x << " at " << c.decimals;
  }
}

TEST(FixedText, AgreesWithExactPrintf) {
  std::mt19937_64 random(3);
  std::vector<double> values = {std::numeric_limits<double>::max(), -std::numeric_limits<double>::denorm_min()};
  for (int i = 0; i < 5000; ++i) {
    values.push_back(double_of_bits(random()));
    // Multiples of 1/64 make many exact ties.
    values.push_back(static_cast<double>(static_cast<int>(random() % 200001) - 100000) / 64.0);
    values.push_back(static_cast<double>(random() % 1000000000) / 1000.0);
  }
  std::vector<char> buffer(1200);
  for (double x : values) {
    if (!std::isfinite(x)) continue;
    for (int decimals : {0, 1, 2, 3, 6, 17, 40}) {
      std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, x);
      ASSERT_EQ(fixed_text(x, decimals), buffer.data()) << std::hexfloat << x << " at " << decimals;
    }
  }
}

}  // namespace
}  // namespace volmika
