#include "settings/print_settings.h"

namespace volmika {

MarginsReading read_margin_fields(const std::string& left, const std::string& top, const std::string& right,
                                  const std::string& bottom) {
  const std::string* texts[] = {&left, &top, &right, &bottom};
  int values[4] = {};
  for (int i = 0; i < 4; ++i) {
    std::optional<int> n = read_int(*texts[i]);
    // A negative margin would put text outside the page.
    if (!n || *n < 0) return {std::nullopt, static_cast<MarginField>(i)};
    values[i] = *n;
  }
  return {Margins{{values[0], values[1]}, {values[2], values[3]}}, MarginField::left};
}

int known_paper(int paper) { return paper >= first_paper_id && paper <= last_paper_id ? paper : a4_paper_id; }

bool margins_not_negative(const Margins& m) {
  return m.first.first >= 0 && m.first.second >= 0 && m.second.first >= 0 && m.second.second >= 0;
}

std::size_t paper_row(const std::vector<int>& offered, int paper) {
  for (std::size_t row = 0; row < offered.size(); ++row)
    if (offered[row] == paper) return row;
  return 0;
}

}  // namespace volmika
