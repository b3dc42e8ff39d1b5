// The calculator's display text as any bytes: evaluation must end, and what
// it gives must be consistent with what the display shows and OK stores.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "editing/calculator_display.h"
#include "editing/weight_expression.h"

namespace {

bool same_value(const volmika::CalcValue& a, const volmika::CalcValue& b) {
  if (a.is_integer != b.is_integer) return false;
  if (a.is_integer) return a.integer == b.integer;
  return std::memcmp(&a.real, &b.real, sizeof a.real) == 0;
}

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<volmika::CalcValue> value = volmika::evaluate_weight_expression(text);

  const std::string shown = volmika::display_after_equals(text);
  const volmika::OkOutcome ok = volmika::display_after_ok(text);
  volmika::display_after_refuse_added(text, 0.2);
  volmika::display_after_refuse_removed(text, 0.2);

  // OK stores only a finite weight of 0 or more (a negative zero as 0.0), and
  // shows what it stores: what ＝ shows, but for the sign of a zero.
  if (ok.weight) {
    const bool zero = value.has_value() && !value->is_integer && value->real == 0.0;
    check(value.has_value() && (same_value(*ok.weight, *value) || (zero && ok.weight->real == 0.0)));
    check(std::isfinite(ok.weight->real) && !(ok.weight->real < 0.0) && !std::signbit(ok.weight->real));
    check(ok.display == volmika::calc_value_text(*ok.weight));
    check(ok.display == shown || zero);
  } else {
    check(ok.display.empty());
  }
  if (!value) {
    check(shown.empty());
    return 0;
  }
  if (value->is_integer) check(value->real == static_cast<double>(value->integer));

  // A shown value stays in the display and is read again by later keys: its
  // text must give the same value back (the smallest integer has no literal).
  const std::string text_again = volmika::calc_value_text(*value);
  if (std::isfinite(value->real) && !(value->is_integer && value->integer == INT64_MIN)) {
    const std::optional<volmika::CalcValue> again = volmika::evaluate_weight_expression(text_again);
    check(again.has_value() && same_value(*again, *value));
  }
  return 0;
}
