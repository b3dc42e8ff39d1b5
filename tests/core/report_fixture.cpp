#include "tests/core/report_fixture.h"

#include "editing/card_texts.h"
#include "text/text.h"

namespace volmika::testing_reports {

std::vector<std::string> SmallCatalogue::food_row(int index, const std::string& weight_text,
                                                  const std::vector<int>& disp) const {
  const std::size_t i = static_cast<std::size_t>(index);
  std::vector<std::string> row = {foodid[i], foodname[i], weight_text};
  const std::vector<double> values = values_at(index, read_double(weight_text).value());
  for (std::string& text : component_texts(values, disp)) row.push_back(std::move(text));
  return row;
}

std::string cell_of(double value) { return std::isnan(value) ? std::string() : number_text(value); }

}  // namespace volmika::testing_reports
