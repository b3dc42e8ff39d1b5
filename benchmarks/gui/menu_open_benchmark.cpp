// Start-up and the opening of large menus, in real windows (under Xvfb).
#include <benchmark/benchmark.h>

#include "app/MainFrame.h"
#include "benchmarks/gui/bench_harness.h"

namespace {

// The bare start-up: a main window with five empty cards, shown and painted.
void BM_Startup(benchmark::State& state) {
  for (auto _ : state) {
    auto* frame = new MainFrame(nullptr);
    frame->Show();
    bench::process_pending();
    state.PauseTiming();
    bench::close_main(frame);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening a menu file into a shown main window, until it is painted. The
// figure to hold against the bare start-up is that of 5 cards of 400 foods.
void BM_MenuOpen(benchmark::State& state) {
  const int cards = static_cast<int>(state.range(0));
  const int foods = static_cast<int>(state.range(1));
  auto* frame = new MainFrame(nullptr);
  frame->Show();
  bench::process_pending();
  const std::string file = bench::large_menu_file(frame, cards, foods, state.range(2) != 0);
  for (auto _ : state) {
    frame->menu_open(file);
    bench::process_pending();
  }
  state.counters["rows"] = benchmark::Counter(static_cast<double>(cards) * foods);
  bench::close_main(frame);
}
BENCHMARK(BM_MenuOpen)
    ->ArgNames({"cards", "foods_per_card", "blank_rows"})
    ->Args({5, 400, 0})
    ->Args({5, 400, 1})
    ->Args({1, 400, 1})
    ->Args({1, 1000, 1})
    ->Args({1, 2000, 1})
    ->Args({1, 4000, 1})
    ->Args({1, 4000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// 100,000 rows: the time per 100k rows, with the progress dialog it shows;
// and a million (ten full cards), for the peak memory too.
BENCHMARK(BM_MenuOpen)
    ->ArgNames({"cards", "foods_per_card", "blank_rows"})
    ->Args({1, 100000, 0})
    ->Args({10, 100000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
