// Display width of a text in half-width cells.
#include <unicode/uchar.h>

#include "text/text.h"
#include "text/utf8.h"

namespace volmika {

int lenbyte(std::string_view s) {
  int width = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    const Utf8Step step = utf8_step(s, pos);
    pos += step.length;
    if (!step.valid) {
      ++width;
      continue;
    }
    const int east_asian_width = u_getIntPropertyValue(static_cast<UChar32>(step.code), UCHAR_EAST_ASIAN_WIDTH);
    const bool wide =
        east_asian_width == U_EA_FULLWIDTH || east_asian_width == U_EA_WIDE || east_asian_width == U_EA_AMBIGUOUS;
    width += wide ? 2 : 1;
  }
  return width;
}

}  // namespace volmika
