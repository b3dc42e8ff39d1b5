#include "settings/display_settings.h"

#include <unordered_map>

#include "text/text.h"

namespace volmika {

std::string component_label(const ComponentRow& comp) { return comp.name + " (" + comp.unit + ")"; }

std::vector<std::vector<KeptRow>> kept_rows(const std::vector<std::vector<std::vector<std::string>>>& cards,
                                            const std::vector<std::string>& foodid) {
  // A big menu looks up thousands of numbers: one index instead of a scan each.
  // The first position of a number wins, as in the catalogue lookup.
  std::unordered_map<std::string, int> index;
  index.reserve(foodid.size());
  for (size_t i = 0; i < foodid.size(); ++i) index.emplace(foodid[i], static_cast<int>(i));

  std::vector<std::vector<KeptRow>> kept;
  kept.reserve(cards.size());
  for (const auto& rows : cards) {
    std::vector<KeptRow> card;
    card.reserve(rows.size());
    for (const auto& cells : rows) {
      KeptRow row;
      if (!cells.empty() && !cells[0].empty()) {
        auto found = index.find(cells[0]);
        if (found != index.end()) {
          row.food = found->second;
          row.weight = cells.size() > 2 ? read_double(cells[2]).value_or(100.0) : 100.0;
        }
      }
      card.push_back(row);
    }
    kept.push_back(std::move(card));
  }
  return kept;
}

}  // namespace volmika
