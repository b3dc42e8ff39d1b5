#include "tools/dataset/component_columns.h"

#include <algorithm>
#include <array>

#include "text/text.h"

namespace volmika::dataset {

namespace {

// Full-width digits and Latin letters (U+FF10..FF19, FF21..FF3A, FF41..FF5A)
// are 3-byte UTF-8 sequences; `ascii` receives the ASCII counterpart.
bool fullwidth_alnum(std::string_view s, std::size_t i, char& ascii) {
  if (i + 3 > s.size() || static_cast<unsigned char>(s[i]) != 0xEF) return false;
  unsigned code =
      0xF000u | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) | (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
  if ((code >= 0xFF10 && code <= 0xFF19) || (code >= 0xFF21 && code <= 0xFF3A) || (code >= 0xFF41 && code <= 0xFF5A)) {
    ascii = static_cast<char>(code - 0xFF00u + 0x20u);
    return true;
  }
  return false;
}

}  // namespace

std::string component_name(std::string_view header) {
  std::string out;
  for (std::size_t i = 0; i < header.size();) {
    char ascii = 0;
    if (header[i] == '|') {
      out += '-';
      ++i;
    } else if (fullwidth_alnum(header, i, ascii)) {
      out += ascii;
      i += 3;
    } else {
      out += header[i];
      ++i;
    }
  }
  return out;
}

int component_precision(std::string_view identifier) {
  static constexpr std::array<std::string_view, 22> whole = {
      "REFUSE", "ENERC", "ENERC_KCAL", "CHOLE", "NA",    "K",      "CA",      "MG",       "P",    "ID",  "SE",
      "CR",     "MO",    "RETOL",      "CARTA", "CARTB", "CRYPXB", "CARTBEQ", "VITA_RAE", "VITK", "FOL", "VITC"};
  static constexpr std::array<std::string_view, 6> two = {"CU", "MN", "THIA", "RIBF", "VITB6A", "PANTAC"};
  if (std::find(whole.begin(), whole.end(), identifier) != whole.end()) return 0;
  if (std::find(two.begin(), two.end(), identifier) != two.end()) return 2;
  if (std::find(FATTY_ACID_SUMMARY.begin(), FATTY_ACID_SUMMARY.end(), identifier) != FATTY_ACID_SUMMARY.end()) return 2;
  return 1;
}

std::vector<ComponentColumn> find_component_columns(const std::vector<std::string>& header,
                                                    const std::vector<std::string>& identifiers,
                                                    const std::vector<std::string>& units, std::size_t first_column) {
  std::vector<ComponentColumn> found;
  for (std::size_t c = first_column; c < identifiers.size(); ++c) {
    std::string identifier = trim_ws(identifiers[c]);
    if (identifier.empty()) continue;
    ComponentColumn col;
    col.column = c;
    col.name = component_name(c < header.size() ? trim_ws(header[c]) : std::string());
    col.unit = c < units.size() ? trim_ws(units[c]) : std::string();
    col.precision = component_precision(identifier);
    col.identifier = std::move(identifier);
    found.push_back(std::move(col));
  }
  return found;
}

}  // namespace volmika::dataset
