// Number reading on any bytes: a number read is written by number_text in a
// form that reads back as the same double, computed_text reads back as a
// number, and the fixed texts never fail.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (std::optional<double> x = volmika::read_double(text)) {
    const std::optional<double> again = volmika::read_double(volmika::number_text(*x));
    if (!again) std::abort();
    if (std::isnan(*x) ? !std::isnan(*again) : std::memcmp(&*x, &*again, sizeof(double)) != 0) std::abort();
    if (!volmika::read_double(volmika::computed_text(*x))) std::abort();
    for (int decimals : {0, 1, 3, 10}) {
      if (volmika::fixed_text(*x, decimals).empty()) std::abort();
      if (!volmika::read_double(volmika::rounded_text(*x, decimals))) std::abort();
    }
  }
  if (std::optional<long long> whole = volmika::read_whole(text)) {
    // A whole number is a number too.
    if (!volmika::read_double(text)) std::abort();
  }
  return 0;
}
