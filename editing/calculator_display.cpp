#include "editing/calculator_display.h"

#include <cmath>

#include "menufile/menu_limits.h"
#include "text/text.h"

namespace volmika {

namespace {

bool below_zero(const CalcValue& v) { return v.is_integer ? v.integer < 0 : v.real < 0.0; }

}  // namespace

std::string display_after_equals(std::string_view display) {
  const std::optional<CalcValue> value = evaluate_weight_expression(display);
  if (!value || below_zero(*value)) return "";
  return calc_value_text(*value);
}

OkOutcome display_after_ok(std::string_view display) {
  const std::optional<CalcValue> value = evaluate_weight_expression(display);
  // inf ("1e308*10"), nan ("1e400-1e400") and weights beyond any real menu
  // are not below 0 but are no weight: they would poison every total of the card.
  if (!value || below_zero(*value) || !weight_in_range(value->real)) return {"", std::nullopt};
  // "-0.0" stores a weight of 0 g, shown and totalled as 0.0, not -0.0.
  CalcValue weight = *value;
  if (!weight.is_integer && weight.real == 0.0) weight.real = 0.0;
  return {calc_value_text(weight), weight};
}

std::string display_after_refuse_added(std::string_view display, double refuse) {
  const std::optional<CalcValue> value = evaluate_weight_expression(display);
  const double kept = 1.0 - refuse;
  if (!value || kept == 0.0) return "";
  return number_text(value->real / kept);
}

std::string display_after_refuse_removed(std::string_view display, double refuse) {
  const std::optional<CalcValue> value = evaluate_weight_expression(display);
  if (!value) return "";
  return number_text((1.0 - refuse) * value->real);
}

}  // namespace volmika
