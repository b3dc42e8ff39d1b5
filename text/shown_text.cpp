// Input quoted in messages for the user.
#include "text/text.h"
#include "text/utf8.h"

namespace volmika {

std::string shown_text(std::string_view s, std::size_t max_chars) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  std::size_t chars = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    if (chars == max_chars) {
      out += "…";
      break;
    }
    const Utf8Step step = utf8_step(s, pos);
    if (!step.valid) {
      append_utf8(out, U'\uFFFD');
    } else if (step.code < 0x20 || step.code == 0x7F) {
      // Control characters (NUL among them) would end or break the line shown.
      out += "\\x";
      out += hex[step.code >> 4];
      out += hex[step.code & 0xF];
    } else {
      out.append(s.substr(pos, step.length));
    }
    pos += step.length;
    ++chars;
  }
  return out;
}

}  // namespace volmika
