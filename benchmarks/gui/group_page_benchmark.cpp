// The calculation window on a large menu: opening it (the per-card totals of
// page 0) and each switch to page 1, which totals the included cards' foods
// per food group again. Real windows, under Xvfb.
#include <benchmark/benchmark.h>
#include <wx/notebook.h>

#include "app/MainFrame.h"
#include "benchmarks/gui/bench_harness.h"
#include "reports/CalcWindow.h"

namespace {

void close_calc(CalcWindow* calc) {
  calc->on_close(nullptr);
  bench::process_pending();
}

void BM_CalcWindowOpen(benchmark::State& state) {
  MainFrame* frame = bench::large_menu(5, static_cast<int>(state.range(0)), false);
  for (auto _ : state) {
    auto* calc = new CalcWindow(frame, frame->workspace(), *frame);
    calc->Show();
    bench::process_pending();
    state.PauseTiming();
    close_calc(calc);
    state.ResumeTiming();
  }
  bench::close_main(frame);
}
BENCHMARK(BM_CalcWindowOpen)->ArgNames({"foods_per_card"})->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GroupPageRefill(benchmark::State& state) {
  MainFrame* frame = bench::large_menu(5, static_cast<int>(state.range(0)), false);
  auto* calc = new CalcWindow(frame, frame->workspace(), *frame);
  calc->Show();
  bench::process_pending();
  for (auto _ : state) {
    calc->notebook->SetSelection(1);
    bench::process_pending();
    state.PauseTiming();
    calc->notebook->SetSelection(0);
    bench::process_pending();
    state.ResumeTiming();
  }
  close_calc(calc);
  bench::close_main(frame);
}
BENCHMARK(BM_GroupPageRefill)->ArgNames({"foods_per_card"})->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
