// Turns the food composition table (UTF-8 CSV) into the five data set
// files: id.dat, name.dat, nicname.dat, struct.dat (Shift_JIS text, LF line
// ends) and nutrient.bin (one 680-byte record per food).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace volmika::dataset {

// The table breaks something the program relies on; the message says what
// and where.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// File contents, byte for byte as written.
struct DataSetFiles {
  std::string id_dat;
  std::string name_dat;
  std::string nicname_dat;
  std::string struct_dat;
  std::string nutrient_bin;
};

struct Conversion {
  DataSetFiles files;
  std::size_t food_count = 0;
  std::size_t component_count = 0;
  std::size_t alias_count = 0;
  // Things done that the user should know of (aliases left out, signs
  // dropped), one sentence each.
  std::vector<std::string> notes;
};

// Foods in the table's row order; components are the identified columns in
// table order, the refuse rate first. Throws ConversionError (or CsvError)
// when the table does not fit: unknown value text, food numbers out of group
// order, names with line breaks, component names holding ",", more than 170
// components, text that Shift_JIS cannot hold, ...
Conversion convert_table(std::string_view csv_text);

// A 680-byte record: the values as little-endian binary32, NaN after them.
std::string encode_record(const std::vector<float>& values);

// Writes the five files into `folder` (created when missing), each replaced
// safely. Throws std::runtime_error on failure.
void write_data_set(const DataSetFiles& files, const std::string& folder);

}  // namespace volmika::dataset
