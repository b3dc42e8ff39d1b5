#include "reports/report_blocks.h"

#include "reports/report_internal.h"
#include "text/text.h"

namespace volmika {

namespace {

ReportBlock card_block(const CardSnapshot& card, const FoodNumberIndex& index, std::size_t column_count) {
  ReportBlock block{card.name, true, {}, card.total};
  block.subtotal.resize(column_count);
  block.rows.reserve(card.rows.size());
  for (const std::vector<std::string>& cells : card.rows) {
    BlockRow row;
    row.texts.resize(column_count);
    if (!cells.empty() && !cells[0].empty()) {
      row.texts = cells;
      row.texts.resize(column_count);
      row.food_number = row.texts[0];
      row.food_name = row.texts[1];
      row.weight = read_double(row.texts[2]).value_or(0.0);
      row.food_index = index.find(row.food_number);
    }
    block.rows.push_back(std::move(row));
  }
  return block;
}

std::string catalogue_name(const CatalogueView& catalogue, std::optional<int> food_index) {
  if (!food_index || *food_index < 0 || static_cast<std::size_t>(*food_index) >= catalogue.foodname.size()) return {};
  return catalogue.foodname[static_cast<std::size_t>(*food_index)];
}

}  // namespace

ReportBlocks report_blocks(const ReportRequest& request, bool with_values) {
  const MenuSnapshot& menu = request.menu;
  const std::size_t column_count = menu.disp_comp_id.size() + 3;
  ReportBlocks out;
  out.grand_total = {"", GRAND_TOTAL_LABEL};
  for (std::string& text : grand_total_texts(menu, request.cflag)) out.grand_total.push_back(std::move(text));

  const FoodNumberIndex index(request.catalogue.foodid);
  if (request.mode == ReportMode::per_card) {
    for (std::size_t c = 0; c < menu.cards.size() && c < request.cflag.size(); ++c)
      if (request.cflag[c]) out.blocks.push_back(card_block(menu.cards[c], index, column_count));
    return out;
  }

  GroupTotals totals;
  if (with_values)
    totals = group_totals(menu, request.cflag, request.catalogue);
  else
    totals.lists = group_aggregation(menu, request.cflag);
  for (int g = 0; g < GROUP_COUNT; ++g) {
    if (totals.lists[g].empty()) continue;
    ReportBlock block{INDEX_NAME[g], false, {}, {"", GROUP_SUBTOTAL_LABEL}};
    if (with_values) {
      for (const std::string& text : totals.rows[g + 1]) block.subtotal.push_back(text);
    }
    block.subtotal.resize(column_count);
    for (std::size_t i = 0; i < totals.lists[g].size(); ++i) {
      const MergedFood& merged = totals.lists[g][i];
      BlockRow row;
      row.food_number = merged.food_number;
      row.weight = merged.weight;
      row.food_index = with_values ? totals.foods[g][i].food_index : index.find(merged.food_number);
      row.food_name = catalogue_name(request.catalogue, row.food_index);
      if (with_values) {
        row.texts = {row.food_number, row.food_name, computed_text(row.weight)};
        for (double value : totals.foods[g][i].values) row.texts.push_back(computed_text(value));
      }
      block.rows.push_back(std::move(row));
    }
    out.blocks.push_back(std::move(block));
  }
  return out;
}

std::size_t report_row_count(const ReportBlocks& blocks) {
  std::size_t rows = 0;
  for (const ReportBlock& block : blocks.blocks) rows += block.rows.size();
  return rows;
}

}  // namespace volmika
