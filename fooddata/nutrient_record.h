// The nutrient record file "Resources/nutrient.bin": one record per food
// index, 170 little-endian binary32 values per 100 g, value i being
// component i. Records are read one at a time and never cached, so memory use
// does not grow with the data set.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace volmika {

constexpr int RECORD_VALUES = 170;
constexpr std::size_t RECORD_SIZE = RECORD_VALUES * 4;  // 680 bytes
static_assert(RECORD_SIZE == 680);

class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The 170 values of one record (RECORD_SIZE bytes at `bytes`), each widened
// exactly to double and scaled to `weight` grams as (x * weight) / 100.0:
// multiplying first keeps the results (and their number texts) identical to
// the established ones; dividing first differs in the last bit. NaN stays NaN.
std::vector<double> scale_record(const unsigned char* bytes, double weight);

// Opens the record file, reads record `seek` (a food index), closes the file
// and returns its values scaled to `weight` grams. Throws RecordError with
// exactly "Record index out of range." when fewer than RECORD_SIZE bytes lie
// at that record (negative or too large an index), and a RecordError naming
// the file when it cannot be opened.
std::vector<double> read_food_record(const std::string& record_file_path, long long seek, double weight);

}  // namespace volmika
