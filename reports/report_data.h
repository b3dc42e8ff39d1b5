// The figures of the calculation window and its reports, computed from a plain
// snapshot of the menu cards: the grand totals of the per-card page, the group
// aggregation and the group totals of the per-group page. The window, the
// printed sheet and the command-line tool all compute through here, so every
// output agrees with every other.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "fooddata/catalogue.h"

namespace volmika {

// One menu card as its grid shows it. Every row holds the texts of all
// columns: food number, food name, weight text, then one per displayed
// component (N = displayed components + 3 texts).
struct CardSnapshot {
  std::string name;                            // the notebook tab text
  std::vector<std::vector<std::string>> rows;  // grid rows 1 .. n-2
  std::vector<std::string> total;              // grid row 0 ("【 合　計 】", "", weight total, component totals)
};

// The cards of the main window at the moment a command runs.
struct MenuSnapshot {
  std::vector<int> disp_comp_id;  // the displayed component list
  std::vector<CardSnapshot> cards;
};

// The values of food index `food_index` scaled to `weight` grams, one per
// component, NaN where the table has none. Throws RecordError.
using FoodGet = std::function<std::vector<double>(int food_index, double weight)>;

// Reads each lookup's record from the record file, as the card grid does;
// the file is opened at the first lookup and closed with the last copy of
// the returned FoodGet, so one command opens it once.
FoodGet record_file_food_get(std::string record_file_path);

// What the reports read from the catalogue. The vectors belong to the caller
// (the main window) and must outlive every call that gets this view.
struct CatalogueView {
  const std::vector<std::string>& foodid;
  const std::vector<std::string>& foodname;
  const std::vector<ComponentRow>& comp_info;
  FoodGet food_get;
};

// A snapshot of one card built from its food rows: the total row is computed
// as the card grid computes it. `rows` hold N texts each; `summed` as for
// total_texts (the refuse rate is never added up).
CardSnapshot card_snapshot(std::string name, std::vector<std::vector<std::string>> rows, int column_count,
                           const std::vector<bool>& summed = {});

// Row 0 of the per-card page from column 2 on (weight, then one text per
// displayed component): the sums of the included cards' total texts, in card
// order; a column without any value gives the empty text, never "0.0".
// `cflag` holds one include flag per card.
std::vector<std::string> grand_total_texts(const MenuSnapshot& menu, const std::vector<bool>& cflag);

// One food of a merged food list.
struct MergedFood {
  std::string food_number;
  double weight = 0.0;  // the weights of all its rows, added in card and row order
};

// The foods of the included cards by group index (entry k = group k + 1),
// equal food numbers merged, each list ascending by food number (as text).
// Blank rows are skipped; a food number whose group is not 01 to 18 is skipped.
using GroupAggregation = std::array<std::vector<MergedFood>, GROUP_COUNT>;
GroupAggregation group_aggregation(const MenuSnapshot& menu, const std::vector<bool>& cflag);

// The per-group page from column 1 on: 19 rows (row 0 the grand total, row g
// group g), each the weight text then one text per displayed component.
// Group rows without foods are empty; row 0's weight is always written
// ("0.0" with no foods). One record read per distinct food (its merged
// weight). Throws RecordError when a record cannot be read.
std::vector<std::vector<std::string>> group_total_rows(const MenuSnapshot& menu, const std::vector<bool>& cflag,
                                                       const CatalogueView& catalogue);

// The file name an export proposes: the menu file's name without its last
// four characters (".vmn"), or "undefined" while no menu file is open.
std::string export_file_name(const std::string& file_path);

}  // namespace volmika
