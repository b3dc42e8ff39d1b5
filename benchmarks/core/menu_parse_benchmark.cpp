// Reading large menus and pastes in the core: parse and open (the rows
// placed as the window and the report tool place them) of 100k and 1M rows,
// 1,000 rows a card, and the clipboard text of a card's largest paste. Time
// per row should stay flat as the rows grow.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "editing/clipboard_text.h"
#include "fooddata/catalogue.h"
#include "menufile/menu_format.h"
#include "menufile/menu_limits.h"

namespace volmika {
namespace {

constexpr std::size_t component_count = 170;
constexpr std::size_t rows_per_card = 1000;

const std::vector<std::string>& food_numbers() {
  static const std::vector<std::string> numbers = [] {
    std::vector<std::string> n;
    for (int i = 1; i <= 2000; ++i) n.push_back(std::to_string(1000000 + i).substr(2));  // "00001".."02000"
    return n;
  }();
  return numbers;
}

// A menu file of `rows` food rows, every tenth one blank.
std::string menu_bytes(std::size_t rows) {
  std::vector<MenuCard> cards;
  for (std::size_t done = 0; done < rows;) {
    MenuCard card{"献立" + std::to_string(cards.size() + 1), {}};
    for (std::size_t i = 0; i < rows_per_card && done < rows; ++i, ++done) {
      if (i % 10 == 9)
        card.rows.push_back({"", ""});
      else
        card.rows.push_back({food_numbers()[done % food_numbers().size()], std::to_string(10 + done % 190) + ".5"});
    }
    cards.push_back(std::move(card));
  }
  return menu_file_bytes({2, 5, 7}, cards);
}

void set_rows(benchmark::State& state, std::size_t rows, std::size_t bytes) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * rows));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["rows"] = static_cast<double>(rows);
}

void BM_ParseMenu(benchmark::State& state) {
  const std::size_t rows = static_cast<std::size_t>(state.range(0));
  const std::string bytes = menu_bytes(rows);
  for (auto _ : state) benchmark::DoNotOptimize(parse_menu_file(bytes, component_count));
  set_rows(state, rows, bytes.size());
}
BENCHMARK(BM_ParseMenu)->ArgName("rows")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Parse and place every row against the catalogue's food numbers, as opening does.
void BM_OpenMenu(benchmark::State& state) {
  const std::size_t rows = static_cast<std::size_t>(state.range(0));
  const std::string bytes = menu_bytes(rows);
  const FoodNumberIndex index(food_numbers());
  for (auto _ : state) {
    const MenuFile menu = parse_menu_file(bytes, component_count);
    std::size_t placed = 0;
    for (const MenuCard& card : menu.cards)
      for (const MenuRow& row : card.rows) placed += row_placement(row, card.name, index).food.has_value();
    benchmark::DoNotOptimize(placed);
  }
  set_rows(state, rows, bytes.size());
}
BENCHMARK(BM_OpenMenu)->ArgName("rows")->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Pasted lines: food number and weight, every tenth line blank. 1M rows is
// beyond what a paste may hold, so it measures how soon it is refused.
void BM_PasteRows(benchmark::State& state) {
  const std::size_t rows = static_cast<std::size_t>(state.range(0));
  std::string text;
  for (std::size_t i = 0; i < rows; ++i)
    text += i % 10 == 9 ? "\n" : food_numbers()[i % food_numbers().size()] + "\t" + std::to_string(10 + i % 190) + "\n";
  for (auto _ : state) benchmark::DoNotOptimize(paste_rows(text, food_numbers()));
  state.counters["pasted"] = static_cast<double>(paste_rows(text, food_numbers()).size());
  set_rows(state, rows, text.size());
}
BENCHMARK(BM_PasteRows)->ArgName("rows")->Arg(10000)->Arg(max_rows_per_card - 1)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace volmika
