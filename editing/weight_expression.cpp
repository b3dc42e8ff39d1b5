// Evaluation of the calculator's display text.
//
// Grammar, loosest first (no parentheses: the calculator has no such keys):
//   sum     := product (("+" | "-") product)*
//   product := signed (("*" | "/" | "//") signed)*
//   signed  := ("+" | "-")* power
//   power   := number ("**" signed)?
// Power groups to the right and its exponent may carry signs, so a chain
// a ** -b ** c is a ** (-(b ** c)). Every level is a loop: a chain of signs or
// powers of any length is walked with a stack of its own, not the call stack.
//
// Arithmetic: integers stay integers for + - * // and ** with an exponent of
// 0 or more, and are exact within 64 bits (beyond that the evaluation fails);
// "/" and a negative integer exponent give doubles; an operation with a double
// operand gives a double. Floor division rounds toward minus infinity; for
// doubles it is derived from fmod, so 1 // 0.1 is 9.0.
#include "editing/weight_expression.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "text/text.h"

namespace volmika {

namespace {

using Result = std::optional<CalcValue>;

CalcValue integer_value(long long n) { return CalcValue{true, n, static_cast<double>(n)}; }
CalcValue double_value(double x) { return CalcValue{false, 0, x}; }

double as_double(const CalcValue& v) { return v.is_integer ? static_cast<double>(v.integer) : v.real; }

bool is_zero(const CalcValue& v) { return v.is_integer ? v.integer == 0 : v.real == 0.0; }

// ---------------------------------------------------------------- tokens

enum class Kind { Number, Plus, Minus, Times, Divide, Power, FloorDivide };

struct Token {
  Kind kind;
  CalcValue value;  // for numbers
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A number starting at `pos`: digits with at most one point (digits on at
// least one side), then an optional exponent. Advances `pos` past it.
Result read_number(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  const auto digits = [&] {
    const std::size_t from = pos;
    while (pos < text.size() && is_digit(text[pos])) ++pos;
    return pos - from;
  };
  const std::size_t whole = digits();
  bool is_integer = true;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    is_integer = false;
    if (whole + digits() == 0) return std::nullopt;
  } else if (whole == 0) {
    return std::nullopt;
  }
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    is_integer = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    if (digits() == 0) return std::nullopt;
  }
  const std::string_view number = text.substr(start, pos - start);
  if (!is_integer) {
    // Out of range a literal becomes inf or 0.0, as a float literal does.
    const std::optional<double> x = read_double(number);
    if (!x) return std::nullopt;
    return double_value(*x);
  }
  // 07 is refused, 00 is zero.
  if (number.size() > 1 && number[0] == '0' && number.find_first_not_of('0') != std::string_view::npos) {
    return std::nullopt;
  }
  long long n = 0;
  const auto parsed = std::from_chars(number.data(), number.data() + number.size(), n);
  if (parsed.ec != std::errc() || parsed.ptr != number.data() + number.size()) return std::nullopt;
  return integer_value(n);
}

std::optional<std::vector<Token>> tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (is_digit(c) || c == '.') {
      Result number = read_number(text, pos);
      if (!number) return std::nullopt;
      tokens.push_back({Kind::Number, *number});
      continue;
    }
    if (c == '+' || c == '-') {
      tokens.push_back({c == '+' ? Kind::Plus : Kind::Minus, {}});
      ++pos;
      continue;
    }
    if (c == '*' || c == '/') {
      std::size_t run = 0;
      while (pos < text.size() && text[pos] == c) ++pos, ++run;
      if (run > 2) return std::nullopt;
      if (c == '*') {
        tokens.push_back({run == 1 ? Kind::Times : Kind::Power, {}});
      } else {
        tokens.push_back({run == 1 ? Kind::Divide : Kind::FloorDivide, {}});
      }
      continue;
    }
    return std::nullopt;
  }
  return tokens;
}

// ---------------------------------------------------------------- arithmetic

Result negate(const CalcValue& v) {
  if (!v.is_integer) return double_value(-v.real);
  if (v.integer == LLONG_MIN) return std::nullopt;
  return integer_value(-v.integer);
}

Result add(const CalcValue& a, const CalcValue& b) {
  if (a.is_integer && b.is_integer) {
    long long sum;
    if (__builtin_add_overflow(a.integer, b.integer, &sum)) return std::nullopt;
    return integer_value(sum);
  }
  return double_value(as_double(a) + as_double(b));
}

Result subtract(const CalcValue& a, const CalcValue& b) {
  if (a.is_integer && b.is_integer) {
    long long difference;
    if (__builtin_sub_overflow(a.integer, b.integer, &difference)) return std::nullopt;
    return integer_value(difference);
  }
  return double_value(as_double(a) - as_double(b));
}

Result multiply(const CalcValue& a, const CalcValue& b) {
  if (a.is_integer && b.is_integer) {
    long long product;
    if (__builtin_mul_overflow(a.integer, b.integer, &product)) return std::nullopt;
    return integer_value(product);
  }
  return double_value(as_double(a) * as_double(b));
}

// a / b of two integers, correctly rounded to a double (converting both to
// doubles first would round twice beyond 2^53).
double integer_quotient(long long a, long long b) {
  const bool negative = (a < 0) != (b < 0);
  const auto magnitude = [](long long n) {
    return n < 0 ? static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  };
  const std::uint64_t num = magnitude(a);
  const std::uint64_t den = magnitude(b);
  if (num == 0) return negative ? -0.0 : 0.0;
  // Scale the numerator so that the integer quotient has 63 or 64 bits; a
  // non-zero remainder is folded into the lowest bit, far below the 53 bits
  // kept, so the one conversion to double rounds as the exact quotient would.
  const int shift = 63 + (64 - __builtin_clzll(den)) - (64 - __builtin_clzll(num));
  const unsigned __int128 scaled = static_cast<unsigned __int128>(num) << shift;
  std::uint64_t quotient = static_cast<std::uint64_t>(scaled / den);
  if (scaled % den != 0) quotient |= 1;
  const double magnitude_q = std::ldexp(static_cast<double>(quotient), -shift);
  return negative ? -magnitude_q : magnitude_q;
}

Result divide(const CalcValue& a, const CalcValue& b) {
  if (is_zero(b)) return std::nullopt;
  if (a.is_integer && b.is_integer) return double_value(integer_quotient(a.integer, b.integer));
  return double_value(as_double(a) / as_double(b));
}

// Floor division of doubles: the quotient of x - fmod(x, y), moved down by
// one where the remainder's sign differs from the divisor's, then snapped to
// the nearest whole number.
double double_floor_quotient(double x, double y) {
  double mod = std::fmod(x, y);
  double div = (x - mod) / y;
  if (mod != 0.0) {  // also for NaN
    if ((y < 0) != (mod < 0)) {
      mod += y;
      div -= 1.0;
    }
  }
  if (div != 0.0) {
    double floor_div = std::floor(div);
    if (div - floor_div > 0.5) floor_div += 1.0;
    return floor_div;
  }
  return std::copysign(0.0, x / y);
}

Result floor_divide(const CalcValue& a, const CalcValue& b) {
  if (is_zero(b)) return std::nullopt;
  if (a.is_integer && b.is_integer) {
    if (a.integer == LLONG_MIN && b.integer == -1) return std::nullopt;
    long long q = a.integer / b.integer;
    if (a.integer % b.integer != 0 && ((a.integer < 0) != (b.integer < 0))) --q;
    return integer_value(q);
  }
  return double_value(double_floor_quotient(as_double(a), as_double(b)));
}

bool is_odd_whole(double x) { return std::isfinite(x) && std::fmod(std::fabs(x), 2.0) == 1.0; }

// Power of doubles. Infinite and NaN operands follow the IEEE rules; 0 to a
// negative power, a negative base with a fractional exponent and a result
// too large for a double fail; a result too small becomes 0.
Result double_power(double base, double exponent) {
  if (exponent == 0.0) return double_value(1.0);
  if (std::isnan(base)) return double_value(base);
  if (std::isnan(exponent)) return double_value(base == 1.0 ? 1.0 : exponent);
  // Also for an exponent of -inf.
  if (base == 0.0 && exponent < 0.0) return std::nullopt;
  if (std::isinf(exponent)) {
    const double magnitude = std::fabs(base);
    if (magnitude == 1.0) return double_value(1.0);
    if ((exponent > 0.0) == (magnitude > 1.0)) return double_value(std::fabs(exponent));
    return double_value(0.0);
  }
  if (std::isinf(base)) {
    const bool odd = is_odd_whole(exponent);
    if (exponent > 0.0) return double_value(odd ? base : std::fabs(base));
    return double_value(odd ? std::copysign(0.0, base) : 0.0);
  }
  if (base == 1.0) return double_value(1.0);
  if (base == 0.0) return double_value(is_odd_whole(exponent) ? base : 0.0);
  bool negate_result = false;
  if (base < 0.0) {
    if (exponent != std::floor(exponent)) return std::nullopt;
    base = -base;
    negate_result = is_odd_whole(exponent);
  }
  const double x = std::pow(base, exponent);
  if (std::isinf(x)) return std::nullopt;
  return double_value(negate_result ? -x : x);
}

// An integer to a power of 0 or more, by squaring; fails beyond 64 bits. The
// base is squared only while bits of the exponent remain, so an overflow of
// the square means the result overflows too.
Result integer_power(long long base, long long exponent) {
  long long result = 1;
  while (exponent > 0) {
    if (exponent & 1) {
      if (__builtin_mul_overflow(result, base, &result)) return std::nullopt;
    }
    exponent >>= 1;
    if (exponent > 0 && __builtin_mul_overflow(base, base, &base)) return std::nullopt;
  }
  return integer_value(result);
}

Result power(const CalcValue& base, const CalcValue& exponent) {
  if (base.is_integer && exponent.is_integer && exponent.integer >= 0) {
    return integer_power(base.integer, exponent.integer);
  }
  return double_power(as_double(base), as_double(exponent));
}

// ---------------------------------------------------------------- parser

class Parser {
 public:
  explicit Parser(const std::vector<Token>& tokens) : tokens_(tokens) {}

  Result parse() {
    Result value = sum();
    if (!value || pos_ != tokens_.size()) return std::nullopt;
    return value;
  }

 private:
  bool next_is(Kind kind) const { return pos_ < tokens_.size() && tokens_[pos_].kind == kind; }

  Result sum() {
    Result value = product();
    while (value && (next_is(Kind::Plus) || next_is(Kind::Minus))) {
      const Kind op = tokens_[pos_++].kind;
      Result right = product();
      if (!right) return std::nullopt;
      value = op == Kind::Plus ? add(*value, *right) : subtract(*value, *right);
    }
    return value;
  }

  Result product() {
    Result value = signed_power();
    while (value && (next_is(Kind::Times) || next_is(Kind::Divide) || next_is(Kind::FloorDivide))) {
      const Kind op = tokens_[pos_++].kind;
      Result right = signed_power();
      if (!right) return std::nullopt;
      if (op == Kind::Times) {
        value = multiply(*value, *right);
      } else if (op == Kind::Divide) {
        value = divide(*value, *right);
      } else {
        value = floor_divide(*value, *right);
      }
    }
    return value;
  }

  // signs number (** signs number)*, folded from the right.
  Result signed_power() {
    struct Link {
      bool negative;
      CalcValue base;
    };
    std::vector<Link> chain;
    for (;;) {
      bool negative = false;
      while (next_is(Kind::Plus) || next_is(Kind::Minus)) {
        if (tokens_[pos_++].kind == Kind::Minus) negative = !negative;
      }
      if (!next_is(Kind::Number)) return std::nullopt;
      chain.push_back({negative, tokens_[pos_++].value});
      if (!next_is(Kind::Power)) break;
      ++pos_;
    }
    Result value = chain.back().base;
    if (chain.back().negative) value = negate(*value);
    for (std::size_t i = chain.size() - 1; value && i-- > 0;) {
      value = power(chain[i].base, *value);
      if (value && chain[i].negative) value = negate(*value);
    }
    return value;
  }

  const std::vector<Token>& tokens_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<CalcValue> evaluate_weight_expression(std::string_view text) {
  const std::optional<std::vector<Token>> tokens = tokenize(ascii_width(text));
  if (!tokens || tokens->empty()) return std::nullopt;
  return Parser(*tokens).parse();
}

std::string calc_value_text(const CalcValue& v) {
  return v.is_integer ? std::to_string(v.integer) : number_text(v.real);
}

}  // namespace volmika
