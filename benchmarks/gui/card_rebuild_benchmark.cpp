// A change of the displayed components on a large menu: every card is
// rebuilt. Runs in real windows (under Xvfb) from the application folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <wx/app.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/MainFrame.h"
#include "app/Menubar.h"
#include "text/text.h"

namespace {

class BenchApp : public wxApp {
 public:
  bool OnInit() override { return true; }
};

void process_pending() {
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
}

std::string folder;

// A main window holding `cards` cards of `foods` rows each; every tenth row
// blank when `blank_rows` is set.
MainFrame* large_menu(int cards, int foods, bool blank_rows) {
  auto* frame = new MainFrame(nullptr);
  frame->Show();
  std::ostringstream text;
  text << "VOLMIKA10,2/ 5/ 7/ 8/ 12/ 17/ 18/ 19/ 21/ 22/ 34/ 35/ 42/ 43/ 45/ 49/ 51/ 53," << cards << "\n";
  for (int c = 0; c < cards; ++c) {
    text << "献立" << c + 1 << ", " << foods;
    for (int i = 0; i < foods; ++i) {
      if (blank_rows && i % 10 == 9)
        text << ", , ";
      else
        text << ", " << frame->foodid[(c * foods + i) % frame->foodid.size()] << ", 10.0";
    }
    text << "\n";
  }
  std::string file = folder + "/large.vmn";
  std::ofstream(file, std::ios::binary) << volmika::sjis_encode(text.str()).value();
  frame->menu_open(file);
  process_pending();
  return frame;
}

// Alternates between the default list and the default list less one
// component, so that every iteration is a real change.
void BM_CardRebuild(benchmark::State& state) {
  MainFrame* frame = large_menu(5, static_cast<int>(state.range(0)), state.range(1) != 0);
  const std::vector<int> full = frame->disp_comp_id;
  const std::vector<int> fewer(full.begin(), full.end() - 1);
  bool flip = false;
  for (auto _ : state) {
    frame->menubar->cards_rebuild(flip ? full : fewer);
    process_pending();
    flip = !flip;
  }
  frame->edited_flag = false;
  frame->Destroy();
  process_pending();
}
BENCHMARK(BM_CardRebuild)
    ->ArgNames({"foods_per_card", "blank_rows"})
    ->Args({400, 0})
    ->Args({400, 1})
    ->Args({80, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string pattern = (std::filesystem::temp_directory_path() / "volmika-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  folder = pattern;
  ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  wxApp::SetInstance(new BenchApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    fprintf(stderr, "cannot start wx (is there a display?)\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxTheApp->OnExit();
  wxEntryCleanup();
  std::filesystem::remove_all(folder);
  return 0;
}
