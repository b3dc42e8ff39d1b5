// The food search over the shipped data set: building its index at start-up,
// and one keystroke's search as a word is typed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "fooddata/catalogue.h"
#include "fooddata/food_search.h"

namespace {

const volmika::Catalogue& catalogue() {
  static const volmika::Catalogue c = volmika::load_catalogue(VOLMIKA_SOURCE_DIR);
  return c;
}

void BM_FoodSearchIndexBuild(benchmark::State& state) {
  const volmika::Catalogue& c = catalogue();
  for (auto _ : state) {
    volmika::FoodSearch search(c.foodid, c.foodname, c.nic_info);
    benchmark::DoNotOptimize(search);
  }
  state.SetLabel(std::to_string(c.foodid.size()) + " foods, " + std::to_string(c.nic_info.size()) + " aliases");
}
BENCHMARK(BM_FoodSearchIndexBuild)->Unit(benchmark::kMillisecond);

// What start-up already spends on the catalogue, to set the index build against.
void BM_CatalogueLoadAtStartUp(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(volmika::load_catalogue(VOLMIKA_SOURCE_DIR));
}
BENCHMARK(BM_CatalogueLoadAtStartUp)->Unit(benchmark::kMillisecond);

// The texts of successive keystrokes: one kana (the most results), a word
// growing, a kanji word, two words, a food number prefix.
const std::vector<std::string> kTyped = {"と", "とま", "とまと", "牛乳", "きゃべつ", "とり むね", "0608", "ｷｬﾍﾞﾂ"};

void BM_FoodSearchKeystroke(benchmark::State& state) {
  const volmika::Catalogue& c = catalogue();
  static const volmika::FoodSearch search(c.foodid, c.foodname, c.nic_info);
  const std::string& typed = kTyped[static_cast<std::size_t>(state.range(0))];
  std::size_t results = 0;
  for (auto _ : state) {
    const std::vector<volmika::FoodMatch> found = search.find(typed);
    results = found.size();
    benchmark::DoNotOptimize(found.data());
  }
  state.SetLabel(typed + ": " + std::to_string(results) + " results");
}
BENCHMARK(BM_FoodSearchKeystroke)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

// The first screenful only, as a window showing the first results asks.
void BM_FoodSearchKeystrokeFirst50(benchmark::State& state) {
  const volmika::Catalogue& c = catalogue();
  static const volmika::FoodSearch search(c.foodid, c.foodname, c.nic_info);
  for (auto _ : state) benchmark::DoNotOptimize(search.find("と", 50).data());
}
BENCHMARK(BM_FoodSearchKeystrokeFirst50)->Unit(benchmark::kMicrosecond);

}  // namespace
