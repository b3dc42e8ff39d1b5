// Shared set-up of the GUI benchmarks: one wx application, a private
// settings folder and large menus written as menu files.
#pragma once

#include <string>

class MainFrame;

namespace bench {

// Lets wx handle pending events and idle work (painting included).
void process_pending();

// The folder the benchmarks write their files into.
const std::string& folder();

// Writes a menu file of `cards` cards of `foods` rows each (every tenth row
// blank when `blank_rows` is set) and returns its path. The foods are taken
// in catalogue order from `frame`'s catalogue, weight 10.0 g.
std::string large_menu_file(MainFrame* frame, int cards, int foods, bool blank_rows);

// A shown main window holding that menu.
MainFrame* large_menu(int cards, int foods, bool blank_rows);

// Closes a main window without questions.
void close_main(MainFrame* frame);

}  // namespace bench
