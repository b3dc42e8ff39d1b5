// The JIS X 0208 character set as Shift_JIS double bytes use it.
#pragma once

#include <cstdint>

namespace volmika {

constexpr int JIS0208_ROWS = 94;
constexpr int JIS0208_CELLS = 94;

// UTF-16 code unit of JIS row r, cell c (both 1-based) at
// [(r - 1) * JIS0208_CELLS + (c - 1)]; 0 where the code is unassigned.
// Every JIS X 0208 character lies in the Basic Multilingual Plane.
extern const std::uint16_t JIS0208_TO_UNICODE[JIS0208_ROWS * JIS0208_CELLS];

}  // namespace volmika
