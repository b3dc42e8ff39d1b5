// Blank trimming and splitting of texts into lines and fields.
#include <unicode/uchar.h>

#include "text/text.h"
#include "text/utf8.h"

namespace volmika {

std::string trim_ws(std::string_view s) {
  std::size_t begin = s.size();
  std::size_t end = 0;
  for (std::size_t pos = 0; pos < s.size();) {
    const Utf8Step step = utf8_step(s, pos);
    // An invalid byte is not a blank, so it is kept.
    const bool blank = step.valid && u_isUWhiteSpace(static_cast<UChar32>(step.code));
    if (!blank) {
      if (begin == s.size()) begin = pos;
      end = pos + step.length;
    }
    pos += step.length;
  }
  if (begin >= end) return std::string();
  return std::string(s.substr(begin, end - begin));
}

std::vector<std::string> split_lines(std::string_view s) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < s.size(); ++pos) {
    if (s[pos] != '\n' && s[pos] != '\r') continue;
    lines.emplace_back(s.substr(start, pos - start));
    if (s[pos] == '\r' && pos + 1 < s.size() && s[pos + 1] == '\n') ++pos;
    start = pos + 1;
  }
  if (start < s.size()) lines.emplace_back(s.substr(start));
  return lines;
}

std::vector<std::string> split_on(std::string_view s, std::string_view sep) {
  // An empty separator occurs nowhere, so the text stays one field.
  if (sep.empty()) return {std::string(s)};
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t found = s.find(sep); found != std::string_view::npos; found = s.find(sep, start)) {
    fields.emplace_back(s.substr(start, found - start));
    start = found + sep.size();
  }
  fields.emplace_back(s.substr(start));
  return fields;
}

}  // namespace volmika
