#include "menufile/card_name.h"

namespace volmika {

std::string safe_card_name(std::string_view name) {
  std::string safe;
  safe.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    const unsigned char next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
    const unsigned char third = i + 2 < name.size() ? static_cast<unsigned char>(name[i + 2]) : 0;
    if (c < 0x20 || c == 0x7F) {
      safe += ' ';
    } else if (c == ',') {
      safe += '_';
    } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {  // U+0080..U+009F
      safe += ' ';
      i += 1;
    } else if (c == 0xE2 && next == 0x80 && (third == 0xA8 || third == 0xA9)) {  // U+2028, U+2029
      safe += ' ';
      i += 2;
    } else {
      safe += static_cast<char>(c);
    }
  }
  return safe;
}

}  // namespace volmika
