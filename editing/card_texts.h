// Cell texts of a menu card and the figures derived from them: weight and
// component texts of a food row, the column totals of the total row, and the
// status bar texts. The card grid and the reports share these so that every
// place writes and reads the same texts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fooddata/catalogue.h"

namespace volmika {

// A weight in grams as written into the weight cell: number text for a double
// ("100.0"), plain decimal for the integer the weight calculator delivers ("150").
std::string weight_text(double grams);
std::string weight_text(long long grams);

// The component cells of a food row: for each displayed component k the
// computed_text of values[disp_comp_id[k]], or empty text where that value is NaN
// (the record holds no value). Throws std::out_of_range for an index outside
// `values`.
std::vector<std::string> component_texts(const std::vector<double>& values, const std::vector<int>& disp_comp_id);

// The column header of each displayed component: its name, and where two
// different displayed components share a name, the name with its unit, so that the
// columns can be told apart ("エネルギー(kcal)"). Throws std::out_of_range for
// an id outside `comp_info`.
std::vector<std::string> component_headers(const std::vector<ComponentRow>& comp_info,
                                           const std::vector<int>& disp_comp_id);

// For the weight column and each displayed component, whether its column is
// added up into totals: every one but the refuse rate, which is a property of
// each food.
std::vector<bool> summed_columns(const std::vector<int>& disp_comp_id);

// The total of one grid column, added top to bottom. It stays empty until a
// value arrives, so a column without values totals to "" and not to "0.0".
class ColumnSum {
 public:
  // Empty texts add nothing; so does a text that is not a number (cells are
  // written by the program only, so this does not happen in practice).
  void add(std::string_view cell_text);
  // computed_text of the sum, or "" when nothing was added.
  std::string text() const;

 private:
  std::optional<double> sum_;
};

// The total row texts of a card. `rows` are the cell texts of grid rows
// 1 .. n-2 (between the total row and the trailing blank row), each with
// `column_count` cells; rows without a food number (cell 0 empty) are skipped.
// Returns the texts of columns 2 .. column_count-1 (weight and components);
// a column that `summed` (as summed_columns gives it) marks false stays
// empty. Without `summed` every column is added up.
std::vector<std::string> total_texts(const std::vector<std::vector<std::string>>& rows, int column_count,
                                     const std::vector<bool>& summed = {});

// The running figures of the status bar over all food rows of all cards.
struct StatusTotals {
  int food_count = 0;
  double total_weight = 0.0;
  // Counts one food row with the given weight cell text (read as a double).
  void add_food(std::string_view weight_text);
  // Counts one food row whose weight text has already been read (0.0 for a
  // text that is no number).
  void add_food_grams(double grams);
};

// The message for a typed weight that is not a number at all.
std::string unreadable_weight_text(std::string_view typed);
inline constexpr const char* WEIGHT_ENTRY_CAPTION = "使用重量";

std::string food_count_text(int n);               // "総選択食品数: 3"
std::string total_weight_text(double grams);      // "総重量: 100.2 g"
std::string component_count_text(std::size_t n);  // "表示成分数: 5"

}  // namespace volmika
