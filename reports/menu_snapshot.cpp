#include "reports/menu_snapshot.h"

#include "editing/card_texts.h"
#include "reports/report_internal.h"

namespace volmika {

MenuSnapshot menu_snapshot(const MenuFile& menu, const std::vector<int>& disp_comp_id, const CatalogueView& catalogue,
                           std::vector<std::string>* notices) {
  const int column_count = static_cast<int>(disp_comp_id.size()) + 3;
  const std::vector<bool> summed = summed_columns(disp_comp_id);
  const FoodNumberIndex index(catalogue.foodid);
  MenuSnapshot snapshot{disp_comp_id, {}};
  for (const MenuCard& card : menu.cards) {
    if (notices) {
      if (std::string ignored = ignored_fields_message(card); !ignored.empty()) notices->push_back(std::move(ignored));
    }
    std::vector<std::vector<std::string>> rows;
    rows.reserve(card.rows.size());
    for (const MenuRow& row : card.rows) {
      std::vector<std::string> cells(static_cast<std::size_t>(column_count));
      // Placed as the main window places a food read from a menu file.
      const RowPlacement placed = row_placement(row, card.name, index);
      if (notices && !placed.message.empty()) notices->push_back(placed.message);
      if (const std::optional<int> food = placed.food) {
        const double weight = placed.weight;
        const std::size_t i = static_cast<std::size_t>(*food);
        cells[0] = catalogue.foodid[i];
        cells[1] = i < catalogue.foodname.size() ? catalogue.foodname[i] : std::string();
        cells[2] = weight_text(weight);
        std::vector<std::string> comps = component_texts(catalogue.food_get(*food, weight), disp_comp_id);
        for (std::size_t k = 0; k < comps.size(); ++k) cells[3 + k] = std::move(comps[k]);
      }
      rows.push_back(std::move(cells));
    }
    snapshot.cards.push_back(card_snapshot(card.name, std::move(rows), column_count, summed));
  }
  return snapshot;
}

}  // namespace volmika
