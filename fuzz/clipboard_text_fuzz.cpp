// Pasted clipboard text is outside input: any bytes must give rows of known
// foods with usable weights, or blank rows, and never crash or hang.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "editing/clipboard_text.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> foodid = {"01001", "01002", "10001", "18016"};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::vector<std::string>> block;
  const std::vector<volmika::PastedRow> rows = volmika::paste_rows(text, foodid);
  for (const volmika::PastedRow& row : rows) {
    if (!row.is_food) continue;
    if (row.food_index < 0 || static_cast<size_t>(row.food_index) >= foodid.size()) std::abort();
    if (!std::isfinite(row.weight) || !(row.weight > 0.0)) std::abort();
    block.push_back({foodid[row.food_index], "name", volmika::number_text(row.weight)});
  }
  // The foods copied as card rows paste back as the same foods and weights.
  const std::vector<volmika::PastedRow> again = volmika::paste_rows(volmika::copy_text(block), foodid);
  if (again.size() != block.size()) std::abort();
  size_t k = 0;
  for (const volmika::PastedRow& row : rows) {
    if (!row.is_food) continue;
    if (again[k].food_index != row.food_index || again[k].weight != row.weight) std::abort();
    ++k;
  }
  return 0;
}
