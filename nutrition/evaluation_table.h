// The evaluation as a table of texts, the same for the CSV file, the
// workbook sheet, the print sheet and a window's list: title rows (the
// person and 日数), the nutrient table, the energy row and the PFC rows.
#pragma once

#include <string>
#include <vector>

#include "nutrition/evaluation.h"

namespace volmika {

inline constexpr const char* EVALUATION_TITLE = "栄養評価";
inline constexpr const char* NO_REFERENCE_TEXT = "基準値なし";
// Marks after a value that is not from MHLW's own table pages.
inline constexpr const char* SINGLE_SOURCE_MARK = "※";
inline constexpr const char* SECONDARY_SOURCE_MARK = "†";

struct EvaluationTable {
  // {"栄養評価"}, {"対象者", "女性 30歳 ふつう"}, {"日数", "1"}.
  std::vector<std::vector<std::string>> title_rows;
  // 栄養素, 単位, 摂取量, 推定平均必要量, 推奨量, 目安量, 目標量下限,
  // 目標量上限, 耐容上限量, 充足率, 評価, 注記.
  std::vector<std::string> nutrient_header;
  std::vector<std::vector<std::string>> nutrient_rows;  // one per EvaluationNutrient, same order
  // エネルギー, 単位, 摂取量, 推定エネルギー必要量, 充足率, 算定, 注記.
  std::vector<std::string> energy_header;
  std::vector<std::string> energy_row;
  // PFCバランス, エネルギー (kcal), エネルギー比率 (%), 目標量下限, 目標量上限, 評価.
  std::vector<std::string> pfc_header;
  std::vector<std::vector<std::string>> pfc_rows;  // たんぱく質, 脂質, 炭水化物, 飽和脂肪酸
};

// Numbers through rounded_text: intakes with the component's decimals (shares
// of energy and PFC percentages 1, kcal 0), reference values as the table
// prints them, 充足率 whole percent. A value from one source ends with ※,
// from secondary sources with †, and its note goes to 注記; a
// supplement-only limit reads "350（通常の食品以外）" (with its unit when it
// differs from the row's); a nutrient without any value for the person says
// 「基準値なし」 in 評価; 注記 also says how many foods had no value.
EvaluationTable evaluation_table(const Evaluation& evaluation);

// The table as the rows of one sheet: the title rows, a blank row, the
// nutrient header and rows, a blank row, the energy header and row, a blank
// row, the PFC header and rows.
std::vector<std::vector<std::string>> evaluation_sheet_rows(const EvaluationTable& table);

}  // namespace volmika
