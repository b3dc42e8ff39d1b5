// The Shift_JIS codec on any bytes, both ways round: bytes that decode encode
// back to the same bytes, and text that encodes decodes back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (std::optional<std::string> text = volmika::sjis_decode(input)) {
    const std::optional<std::string> bytes = volmika::sjis_encode(*text);
    if (!bytes || *bytes != input) std::abort();
    if (volmika::first_unencodable(*text)) std::abort();
  }
  if (std::optional<std::string> bytes = volmika::sjis_encode(input)) {
    const std::optional<std::string> text = volmika::sjis_decode(*bytes);
    if (!text || *text != input) std::abort();
  } else if (!volmika::first_unencodable(input)) {
    // Refused text always has a first character (or byte) to name.
    std::abort();
  }
  return 0;
}
