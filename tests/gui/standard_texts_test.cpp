// wx's own button texts in Japanese, as the program starts them: the message
// box buttons a user answers and the preview's close button.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include <string>

#include "platform/StandardTexts.h"
#include "tests/gui/gui_harness.h"

namespace {

TEST(StandardTextsTest, WxButtonsSpeakJapanese) {
  use_japanese_standard_texts();
  EXPECT_EQ(utf8(wxGetTranslation("Cancel")), "キャンセル");
  EXPECT_EQ(utf8(wxGetTranslation("&Yes")), "はい (&Y)");
  EXPECT_EQ(utf8(wxGetTranslation("&No")), "いいえ (&N)");
  EXPECT_EQ(utf8(wxGetTranslation("&Close")), "閉じる (&C)");
  // A stock button made without a label takes the translated one.
  wxFrame frame(nullptr, wxID_ANY, "t");
  wxButton cancel(&frame, wxID_CANCEL);
  EXPECT_NE(utf8(cancel.GetLabel()).find("キャンセル"), std::string::npos) << utf8(cancel.GetLabel());
  // A question's stock buttons take wx's Japanese words, not GTK's.
  wxMessageDialog question(&frame, "?", "t", wxYES_NO | wxCANCEL);
  use_japanese_buttons(question);
  EXPECT_EQ(utf8(question.GetYesLabel()), "はい (_Y)");
  EXPECT_EQ(utf8(question.GetNoLabel()), "いいえ (_N)");
  EXPECT_EQ(utf8(question.GetCancelLabel()), "キャンセル (_C)");
  wxMessageDialog ok_cancel(&frame, "?", "t", wxOK | wxCANCEL);
  use_japanese_buttons(ok_cancel);
  EXPECT_EQ(utf8(ok_cancel.GetOKLabel()), "OK (_O)");
  EXPECT_EQ(utf8(ok_cancel.GetCancelLabel()), "キャンセル (_C)");
  // The C locale stays: numbers keep their decimal point.
  EXPECT_EQ(utf8(wxString::Format("%.1f", 2.5)), "2.5");
}

}  // namespace
