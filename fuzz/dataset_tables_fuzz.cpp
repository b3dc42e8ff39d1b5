// The data set tool on arbitrary tables: the bytes up to the first NUL are
// the main table, the rest (when there is a NUL) the fatty acid table. A
// table that does not fit must be refused with ConversionError or CsvError,
// never crash or throw anything else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tools/dataset/csv_table.h"
#include "tools/dataset/data_set_builder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = input.find('\0');
  try {
    if (nul == std::string_view::npos)
      volmika::dataset::convert_table(input);
    else
      volmika::dataset::convert_tables(input.substr(0, nul), input.substr(nul + 1));
  } catch (const volmika::dataset::ConversionError&) {
  } catch (const volmika::dataset::CsvError&) {
  }
  return 0;
}
