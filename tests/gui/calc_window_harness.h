// Helpers for the calculation window tests: a main window with a small
// sample menu, the open calculation window, and the ways a user drives it.
#pragma once

#include <wx/grid.h>
#include <wx/image.h>

#include <string>
#include <vector>

#include "tests/gui/gui_harness.h"

class CalcWindow;
class MyPrintout;

namespace guitest {

// The texts of one grid row from column `from` on.
std::vector<std::string> row_texts(wxGrid* grid, int row, int from);
// The first `count` column labels.
std::vector<std::string> col_labels(wxGrid* grid, int count);

// The calculation window that is open, or null.
CalcWindow* find_calc_window();

// Presses the space bar on the check box of `row`, as a user toggles it from
// the keyboard (the key goes through the grid's check box editor).
void press_space(wxGrid* grid, int row);

// Clicks the check box of `row` with the mouse, as a user does.
void click_check_box(CalcWindow* calc, int row);

// Right-clicks a cell of the page that is shown and picks the
// `position`-th entry of the context menu (1-based, separators skipped) with
// the arrow keys and Return, as a user does. False when no menu opened.
bool choose_from_context_menu(CalcWindow* calc, int position);

// Page `page` of `printout` (0: its last page) drawn into a white memory DC
// of `width` × `height` at 96 dpi for printer and screen, so one logical unit
// is one pixel; the printout is prepared first.
wxImage printed_page(MyPrintout& printout, int page, int width, int height);

// The exit status and the output (standard output and error) of a shell command.
struct CommandOutcome {
  int status = -1;
  std::string output;
};
CommandOutcome run_command(const std::string& command);

// One part of a workbook (its XML text), unpacked with unzip.
std::string workbook_part(const std::string& path, const std::string& part);

// The names in a folder, sorted.
std::vector<std::string> files_in(const std::string& folder);

class CalcWindowFixture : public GuiTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // 献立1: 01001 at 100.0 g, a blank row, 01002 at 50.0 g;
  // 昼食 (card 2): 01001 at 200.0 g; cards 3 to 5 empty.
  void build_sample();
  // Command 21 of the main window; the window it opened.
  CalcWindow* open_calc();

  MainFrame* frame = nullptr;
};

// The two export commands of the window and how a test gives them.
class CalcExportFixture : public CalcWindowFixture {
 protected:
  std::string path(const std::string& name) const { return folder.path() + "/" + name; }
  // The sample menu saved as day.vmn.
  void save_sample();
  // A command as the window's menu bar delivers it.
  static void send(CalcWindow* calc, int id);

  TempDir folder;
};

}  // namespace guitest
