#include <wx/iconbndl.h>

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

TEST_F(GuiTest, MainWindowCarriesTheApplicationIcon) {
  MainFrame* frame = open_main();
  const wxIconBundle& icons = frame->GetIcons();
  // The shipped icon sizes, so the window manager need not scale one up.
  for (int size : {16, 32, 48, 256}) {
    wxIcon icon = icons.GetIconOfExactSize(wxSize(size, size));
    EXPECT_TRUE(icon.IsOk()) << size;
  }
}

}  // namespace
