// The weight calculator's arithmetic: the display text read as an expression
// of numbers, + - * / ** // and unary signs, giving an integer or a double.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace volmika {

// An integer (exact, 64 bits) or a double. `real` also holds an integer's
// value, rounded to a double, so that callers may read it either way.
struct CalcValue {
  bool is_integer;
  long long integer;
  double real;
};

// The value of `text` (full-width digits, period and operators read as
// ASCII), or nullopt when it is not an expression of the
// calculator (empty text, another character, an operator without operands, a
// malformed number, an integer with a leading zero such as "07") or when the
// arithmetic fails (division or floor division by zero, 0 to a negative
// power, an integer beyond 64 bits, a double power that overflows). Works
// without recursion in time linear in the text, so any text is safe.
std::optional<CalcValue> evaluate_weight_expression(std::string_view text);

// Plain decimal for an integer ("150"), number text for a double ("150.0").
std::string calc_value_text(const CalcValue& v);

}  // namespace volmika
