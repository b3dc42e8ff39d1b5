// One CSV field: quoted only when it holds a comma, a double quote, CR or LF,
// with double quotes doubled.
#pragma once

#include <string>

namespace volmika {

void append_csv_field(std::string& line, const std::string& text);

}  // namespace volmika
