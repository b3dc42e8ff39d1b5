// The component columns of the food composition table and the rows of the
// component table (struct.dat) made from them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace volmika::dataset {

struct ComponentColumn {
  std::size_t column = 0;  // position in the CSV row
  std::string name;        // as shown to the user
  std::string unit;        // %, kJ, kcal, g, mg, μg
  int precision = 1;       // decimals shown
  std::string identifier;  // INFOODS tagname: REFUSE, ENERC, ...
};

// The header text of a column as a component name: the sub-header bar "|"
// becomes a hyphen, full-width Latin letters and digits become ASCII
// ("β|カロテン" -> "β-カロテン", "ビタミンＢ１２" -> "ビタミンB12").
std::string component_name(std::string_view header);

// The summary columns of the fatty acid table that the data set appends to
// the components of the main table, in this order: total, saturated,
// monounsaturated, polyunsaturated, n-3 and n-6 polyunsaturated fatty acids.
inline constexpr std::array<std::string_view, 6> FATTY_ACID_SUMMARY = {"FACID", "FASAT",  "FAMS",
                                                                       "FAPU",  "FAPUN3", "FAPUN6"};

// Decimals shown for a component: whole numbers for the refuse rate, the
// energies and the components given in whole mg or μg, two decimals for the
// small mg amounts and the fatty acid sums printed with two decimals, one
// otherwise.
int component_precision(std::string_view identifier);

// Every column right of `first_column` whose identifier row holds a tagname,
// in table order. The marker columns have an empty identifier cell and are
// skipped. Cells are trimmed.
std::vector<ComponentColumn> find_component_columns(const std::vector<std::string>& header,
                                                    const std::vector<std::string>& identifiers,
                                                    const std::vector<std::string>& units, std::size_t first_column);

}  // namespace volmika::dataset
