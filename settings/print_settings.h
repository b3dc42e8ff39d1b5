// The print settings without their window: reading the margin fields and
// finding the stored paper among the papers offered.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "settings/value_texts.h"

namespace volmika {

// The margin fields in the order they are read.
enum class MarginField { left, top, right, bottom };

// The four margin texts as whole millimetres ((left, top), (right, bottom)),
// or the first field, in reading order, that does not hold a whole number
// that fits int. A whole number: optional sign and decimal digits of any
// script (full-width ones included), one underscore between two digits,
// blanks at both ends; zero counts, a negative value is refused.
struct MarginsReading {
  std::optional<Margins> margins;
  MarginField bad_field = MarginField::left;  // meaningful when margins is empty
};
MarginsReading read_margin_fields(const std::string& left, const std::string& top, const std::string& right,
                                  const std::string& bottom);

// The paper ids of the printing library's paper list (wxPaperSize): 0 (no
// paper: the printer's own size) to 120 (A1), A4 being 3. Anything else is no
// paper.
inline constexpr int first_paper_id = 0;
inline constexpr int last_paper_id = 120;
inline constexpr int a4_paper_id = 3;

// `paper` when it is a paper id, A4 otherwise.
int known_paper(int paper);

// Whether every margin is 0 or more.
bool margins_not_negative(const Margins& m);

// The row of `paper` among the offered papers; the first row (A4) when the
// paper is not offered.
std::size_t paper_row(const std::vector<int>& offered, int paper);

}  // namespace volmika
