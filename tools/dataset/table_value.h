// The value notations of the food composition table and the floats they
// become in the record file.
#pragma once

#include <optional>
#include <string_view>

namespace volmika::dataset {

// The float stored for one cell of a component column:
//   12.7, (12.7)        -> 12.7  (measured or estimated: both are values)
//   0, (0), （0）        -> 0
//   Tr, (Tr)            -> 0     (trace: below the reporting limit)
//   -                   -> NaN   (not determined)
//   *                   -> NaN   (a marker, not a value)
//   20.3†               -> 20.3  (the dagger refers to a note)
//   -30.5               -> 30.5  (no component is negative: a printing slip)
// A number is digits with an optional point and digits; it becomes the float
// nearest to its decimal value. Any other text gives nullopt.
struct TableValue {
  float value = 0.0f;
  bool sign_dropped = false;  // the text was a negative number
};
std::optional<TableValue> table_value(std::string_view text);

}  // namespace volmika::dataset
