// The menu file reader on any bytes: it either refuses the file with
// MenuReadError or gives cards that, written and read again, are the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "menufile/menu_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  volmika::MenuFile first;
  try {
    first = volmika::parse_menu_file(bytes, 170);
  } catch (const volmika::MenuReadError&) {
    return 0;
  }
  // Every card came from Shift_JIS, so it can be written back.
  const std::string written = volmika::menu_file_bytes(first.components, first.cards);
  const volmika::MenuFile second = volmika::parse_menu_file(written, 170);
  if (!second.magic_ok || second.components != first.components || !(second.cards == first.cards)) std::abort();
  // Weights are judged the same way on every reading.
  for (const volmika::MenuCard& card : first.cards)
    for (const volmika::MenuRow& row : card.rows)
      if (auto w = volmika::menu_weight(row.weight_text); w && !(*w >= 0.0)) std::abort();
  return 0;
}
