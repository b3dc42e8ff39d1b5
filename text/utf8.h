// Internal UTF-8 stepping for the text helpers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace volmika {

// One step through UTF-8 text: a well-formed character, or a single byte that
// does not start one (overlong forms, surrogates and truncated sequences
// included), so that every invalid byte is seen on its own.
struct Utf8Step {
  char32_t code;  // meaningful only when valid
  std::size_t length;
  bool valid;
};

Utf8Step utf8_step(std::string_view s, std::size_t pos);

void append_utf8(std::string& out, char32_t code);

}  // namespace volmika
