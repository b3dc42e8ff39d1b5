// Reading the food composition table as CSV (RFC 4180: fields in double
// quotes may hold commas, quotes written twice and line breaks).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace volmika::dataset {

class CsvError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using CsvRow = std::vector<std::string>;

// Rows of `text`, each a list of fields. Rows end with LF or CR LF; a final
// line end does not start another row. A leading UTF-8 byte order mark is
// skipped. Throws CsvError for a quote that is never closed or text between
// a closing quote and the next separator.
std::vector<CsvRow> parse_csv(std::string_view text);

}  // namespace volmika::dataset
