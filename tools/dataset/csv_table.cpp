#include "tools/dataset/csv_table.h"

namespace volmika::dataset {

std::vector<CsvRow> parse_csv(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<CsvRow> rows;
  CsvRow row;
  std::string field;
  std::size_t line = 1;  // for messages: the physical line where the row starts
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (n == 0) return rows;
  while (true) {
    // One field starts at i.
    if (i < n && text[i] == '"') {
      const std::size_t opened_on = line;
      ++i;
      while (true) {
        if (i >= n) throw CsvError("line " + std::to_string(opened_on) + ": quoted field is never closed");
        char c = text[i];
        if (c == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        if (c == '\n') ++line;
        field += c;
        ++i;
      }
      if (i < n && text[i] != ',' && text[i] != '\n' && !(text[i] == '\r' && i + 1 < n && text[i + 1] == '\n'))
        throw CsvError("line " + std::to_string(line) + ": text after a closing quote");
    } else {
      while (i < n && text[i] != ',' && text[i] != '\n' && !(text[i] == '\r' && i + 1 < n && text[i + 1] == '\n')) {
        field += text[i];
        ++i;
      }
    }
    row.push_back(std::move(field));
    field.clear();
    if (i >= n) {
      rows.push_back(std::move(row));
      break;
    }
    if (text[i] == ',') {
      ++i;
      continue;
    }
    // A row end.
    i += (text[i] == '\r') ? 2 : 1;
    ++line;
    rows.push_back(std::move(row));
    row.clear();
    if (i >= n) break;
  }
  return rows;
}

}  // namespace volmika::dataset
