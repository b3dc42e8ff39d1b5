#include "tests/core/report_fixture.h"

#include <cstdint>
#include <cstring>

#include "editing/card_texts.h"
#include "fooddata/nutrient_record.h"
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

std::vector<double> SmallCatalogue::values_at(int index, double weight) const {
  const std::vector<float>& floats = per_100g.at(static_cast<std::size_t>(index));
  unsigned char record[RECORD_SIZE] = {};
  for (std::size_t i = 0; i < floats.size(); ++i) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &floats[i], sizeof bits);
    for (int b = 0; b < 4; ++b) record[4 * i + b] = static_cast<unsigned char>(bits >> (8 * b));
  }
  std::vector<double> values = scale_record(record, weight);
  values.resize(floats.size());
  return values;
}

std::string cell_of(double value) { return std::isnan(value) ? std::string() : number_text(value); }

}  // namespace volmika::testing_reports
