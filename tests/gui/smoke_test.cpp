#include "app/MainFrame.h"
#include "tests/gui/gui_harness.h"

namespace {

using guitest::GuiTest;

TEST_F(GuiTest, MainWindowOpensAndCloses) {
  MainFrame* frame = open_main();
  EXPECT_EQ(utf8(frame->GetTitle()), "VOLMIKA Ver.1.0 -- undefined.vmn");
  EXPECT_TRUE(frame->IsShown());
  close_main(frame);
}

}  // namespace
