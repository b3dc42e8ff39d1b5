// Turns the published table of the dietary reference intakes (UTF-8 CSV, one
// row per nutrient, unit, sex, age band, stage and kind) into the program's
// file Resources/intake_standards.dat.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace volmika::dataset {

struct IntakeStandardsConversion {
  std::string file;                // Shift_JIS bytes, LF line ends
  std::size_t value_count = 0;
  std::size_t marked_count = 0;    // values from one source or from secondary sources
  std::size_t supplement_count = 0;
  std::vector<std::string> notes;  // what was changed, one sentence each
};

// The table's columns are found by their names (nutrient, unit, mext_tagname,
// sex, age_from_months, age_to_months, life_stage, kind, value, value_upper,
// comparison, source, note), so their order may change. A note holding
// 「1出典のみ」 or 「二次資料」 marks its value; an upper limit without a
// component is for intake from other than ordinary food. Characters that
// Shift_JIS cannot hold but has a look-alike for (～ － ≥) are replaced.
// Throws ConversionError (or CsvError) naming the row for a missing column,
// an empty or unreadable value, an unknown sex, stage or kind, a repeated
// row, or a text Shift_JIS cannot hold.
IntakeStandardsConversion convert_intake_standards(std::string_view csv_text);

// Writes `conversion.file` as <folder>/intake_standards.dat (folder created
// when missing), replaced safely. Throws std::runtime_error on failure.
void write_intake_standards(const IntakeStandardsConversion& conversion, const std::string& folder);

// The tool's "--intake-standards TABLE.csv FOLDER" command: 0 on success
// (a summary on `out`), 1 with a message naming the file on `err`.
int run_intake_standards(const std::string& csv_path, const std::string& folder, std::ostream& out,
                         std::ostream& err);

}  // namespace volmika::dataset
