// A large menu opens completely, and one more food on a large card keeps its
// totals and status right (the time these take is measured by the GUI
// benchmarks, not here).
#include <fstream>
#include <sstream>

#include "app/MainFrame.h"
#include "editing/DataGrid.h"
#include "editing/NoteBook.h"
#include "tests/gui/gui_harness.h"
#include "text/text.h"

namespace {

using guitest::cell;
using guitest::GuiTest;
using guitest::status_field;

TEST_F(GuiTest, FiveCardsOfFourHundredFoodsOpenCompletely) {
  MainFrame* frame = open_main();
  guitest::TempDir folder;
  std::string file = folder.path() + "/large.vmn";
  std::ostringstream text;
  text << "VOLMIKA10,2/ 5/ 7/ 8/ 12/ 17/ 18/ 19/ 21/ 22/ 34/ 35/ 42/ 43/ 45/ 49/ 51/ 53,5\n";
  for (int c = 0; c < 5; ++c) {
    text << "献立" << c + 1 << ", 400";
    for (int i = 0; i < 400; ++i) text << ", " << frame->workspace().catalogue.foodid[(c * 400 + i) % frame->workspace().catalogue.foodid.size()] << ", 10.0";
    text << "\n";
  }
  std::ofstream(file, std::ios::binary) << volmika::sjis_encode(text.str()).value();

  ASSERT_TRUE(frame->menu_open(file));
  guitest::process_pending();

  EXPECT_EQ(status_field(frame, 1), "総選択食品数: 2000");
  EXPECT_EQ(status_field(frame, 2), "総重量: 20000.0 g");
  DataGrid* last = frame->card(4);
  ASSERT_EQ(last->GetNumberRows(), 402);
  EXPECT_EQ(cell(last, 400, 0), frame->workspace().catalogue.foodid[1999]);
  EXPECT_EQ(cell(last, 0, 2), "4000.0");
  // The final cursor cell of each card is the one highlighted.
  EXPECT_EQ(last->GetCellBackgroundColour(last->GetGridCursorRow(), last->GetGridCursorCol()), wxColour("#0088ff"));
  EXPECT_EQ(last->GetCellBackgroundColour(1, 2), *wxWHITE);
  EXPECT_FALSE(frame->workspace().unsaved);

  // One more food on a card of 400.
  frame->notebook->SetSelection(4);
  ASSERT_TRUE(frame->current_card()->food_set(0, 100.0));
  guitest::process_pending();
  EXPECT_EQ(cell(last, 0, 2), "4100.0");
  EXPECT_EQ(status_field(frame, 1), "総選択食品数: 2001");
  EXPECT_EQ(status_field(frame, 2), "総重量: 20100.0 g");
}

}  // namespace
