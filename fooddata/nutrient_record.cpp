#include "fooddata/nutrient_record.h"

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace volmika {

std::vector<double> scale_record(const unsigned char* bytes, double weight) {
  std::vector<double> values(RECORD_VALUES);
  for (int i = 0; i < RECORD_VALUES; ++i) {
    const unsigned char* p = bytes + 4 * i;
    std::uint32_t bits = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    float x = 0.0f;
    std::memcpy(&x, &bits, sizeof x);
    values[i] = (static_cast<double>(x) * weight) / 100.0;
  }
  return values;
}

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

[[noreturn]] void out_of_range() { throw RecordError("Record index out of range."); }

}  // namespace

std::vector<double> read_food_record(const std::string& record_file_path, long long seek, double weight) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(record_file_path.c_str(), "rb"));
  if (!file) throw RecordError("成分値のファイル " + record_file_path + " を開けません。");
  constexpr long long last_seekable = std::numeric_limits<off_t>::max() / static_cast<long long>(RECORD_SIZE);
  if (seek < 0 || seek > last_seekable) out_of_range();
  unsigned char record[RECORD_SIZE];
  std::size_t got = 0;
  if (::fseeko(file.get(), static_cast<off_t>(seek) * static_cast<off_t>(RECORD_SIZE), SEEK_SET) == 0)
    got = std::fread(record, 1, RECORD_SIZE, file.get());
  file.reset();
  if (got < RECORD_SIZE) out_of_range();
  return scale_record(record, weight);
}

}  // namespace volmika
