#include "settings/print_settings.h"

namespace volmika {

MarginsReading read_margin_fields(const std::string& left, const std::string& top, const std::string& right,
                                  const std::string& bottom) {
  const std::string* texts[] = {&left, &top, &right, &bottom};
  int values[4] = {};
  for (int i = 0; i < 4; ++i) {
    std::optional<int> n = read_int(*texts[i]);
    if (!n) return {std::nullopt, static_cast<MarginField>(i)};
    values[i] = *n;
  }
  return {Margins{{values[0], values[1]}, {values[2], values[3]}}, MarginField::left};
}

std::size_t paper_row(const std::vector<int>& offered, int paper) {
  for (std::size_t row = 0; row < offered.size(); ++row)
    if (offered[row] == paper) return row;
  return 0;
}

}  // namespace volmika
