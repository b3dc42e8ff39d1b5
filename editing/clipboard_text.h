// The plain text that card cells travel in through the system clipboard:
// copied cells become tab-separated lines; pasted lines become foods with
// their weights, or blank rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace volmika {

// A block of cell texts, rows top to bottom, each row's cells left to right:
// every cell followed by a tab, every row by a line feed. (A single copied
// cell travels as its text alone; that needs no function.)
std::string copy_text(const std::vector<std::vector<std::string>>& block);

// Why a clipboard text is too large to paste into a card of `rows_in_card`
// rows (more than max_paste_bytes, or more rows than the card may still take
// of max_rows_per_card: a larger card would make a menu file no one can
// open), or nullopt when it may be pasted. The paste command shows the
// message and changes nothing.
std::optional<std::string> paste_refusal(std::string_view text, std::size_t rows_in_card = 0);

// One pasted line that becomes a row: a food (its food index and weight in
// grams) or, for an empty line, a blank row.
struct PastedRow {
  bool is_food = false;
  int food_index = -1;
  double weight = 0.0;
};

// The weight a pasted field stands for: a number that reads as above 0 and
// within weight_in_range, like a typed weight. Anything else is no weight.
bool pasted_weight(std::string_view field, double* grams);

// The rows a clipboard text pastes as, in the order of the text. The text is
// trimmed, split into lines at line feeds, and every line trimmed (which also
// drops a carriage return and tabs at the ends). A line whose first
// tab-separated field is a food number of `foodid` is that food, weighing the
// first later field that is a weight, or 100.0 g when none is; an empty line
// is a blank row; any other line is skipped. A text of blanks alone gives no
// rows. Takes any bytes, in time linear in them; a text paste_refusal
// refuses gives no rows.
std::vector<PastedRow> paste_rows(std::string_view text, const std::vector<std::string>& foodid);

}  // namespace volmika
