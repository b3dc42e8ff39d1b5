// The margin fields of the print settings as typed: any text in each field.
// The input is split at line feeds into the four fields (left, top, right,
// bottom); a reading is either four margins or one field named.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/print_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string fields[4];
  int field = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n' && field < 3)
      ++field;
    else
      fields[field] += static_cast<char>(data[i]);
  }
  volmika::MarginsReading reading = volmika::read_margin_fields(fields[0], fields[1], fields[2], fields[3]);
  if (!reading.margins) {
    int bad = static_cast<int>(reading.bad_field);
    if (bad < 0 || bad > 3) std::abort();
    // The fields before the one named all read.
    volmika::MarginsReading again = volmika::read_margin_fields(bad > 0 ? fields[0] : "0", bad > 1 ? fields[1] : "0",
                                                                bad > 2 ? fields[2] : "0", "0");
    if (!again.margins) std::abort();
  }
  return 0;
}
