// What the weight calculator's keys do to its display text, and what its OK
// key stores as the new weight.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editing/weight_expression.h"

namespace volmika {

// "＝": the value's text, or "" when the evaluation fails or the value is
// below 0. Infinities and NaN are shown as they are.
std::string display_after_equals(std::string_view display);

// "OK": the weight to store and the display text left behind. Only a value
// within weight_in_range is stored; anything else clears the display and stores
// nothing, so the row keeps its weight.
struct OkOutcome {
  std::string display;
  std::optional<CalcValue> weight;
};
OkOutcome display_after_ok(std::string_view display);

// The refuse-rate keys, with `refuse` the refuse rate as a fraction (component
// 0 of the record / 100): the display value x becomes x / (1 - refuse) for
// "廃棄率＋" and (1 - refuse) * x for "廃棄率ー", as doubles and without a sign
// test. A failed evaluation, or a refuse rate of 100 % for "廃棄率＋", gives "".
std::string display_after_refuse_added(std::string_view display, double refuse);
std::string display_after_refuse_removed(std::string_view display, double refuse);

}  // namespace volmika
