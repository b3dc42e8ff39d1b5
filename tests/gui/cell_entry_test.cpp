// Typing food numbers, aliases and weights into a card.
#include <wx/filename.h>
#include <wx/textctrl.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/MainFrame.h"
#include "editing/DataGrid.h"
#include "editing/NicDialog.h"
#include "editing/NoteBook.h"
#include "fooddata/catalogue.h"
#include "tests/gui/gui_harness.h"

namespace {

using guitest::cell;
using guitest::ExpectMessage;
using guitest::GuiTest;
using guitest::index_of;
using guitest::type_into;

// Answers the alias popup: `choice` is the list item clicked before the key
// (-1 for none); `key` is WXK_RETURN, WXK_ESCAPE or 0 for a double click.
class ExpectNicChoice : public wxExpectModalBase<NicDialog, ExpectNicChoice> {
 public:
  ExpectNicChoice(int choice, int key, wxPoint* where = nullptr, wxSize* size = nullptr,
                  std::vector<std::string>* items = nullptr)
      : choice_(choice), key_(key), where_(where), size_(size), items_(items) {}

 protected:
  int OnInvoked(NicDialog* popup) const override {
    if (where_) *where_ = popup->GetPosition();
    if (size_) *size_ = popup->GetSize();
    if (items_) {
      for (unsigned i = 0; i < popup->listbox->GetCount(); ++i) items_->push_back(utf8(popup->listbox->GetString(i)));
    }
    if (choice_ >= 0) popup->listbox->SetSelection(choice_);
    if (key_ == 0) {
      wxCommandEvent dclick(wxEVT_LISTBOX_DCLICK, popup->listbox->GetId());
      popup->on_double_click(dclick);
    } else {
      // Other keys first: the hook swallows them, the choice is unchanged.
      wxKeyEvent arrow(wxEVT_CHAR_HOOK);
      arrow.m_keyCode = WXK_DOWN;
      popup->on_key_press(arrow);
      wxKeyEvent key(wxEVT_CHAR_HOOK);
      key.m_keyCode = key_;
      popup->on_key_press(key);
    }
    return popup->result == -1 ? wxID_CANCEL : wxID_OK;
  }

 private:
  int choice_, key_;
  wxPoint* where_;
  wxSize* size_;
  std::vector<std::string>* items_;
};

class CellEntryTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    frame = open_main();
    grid = frame->current_card();
  }
  // An alias that means at least `n` foods.
  std::string alias_with(size_t n) {
    for (const auto& [alias, positions] : frame->workspace().catalogue.nic_info)
      if (positions.size() >= n) return alias;
    return "";
  }
  MainFrame* frame = nullptr;
  DataGrid* grid = nullptr;
};

TEST_F(CellEntryTest, FoodNumberOnTrailingRowPlacesAt100Grams) {
  type_into(grid, 1, 0, "01001");
  ASSERT_EQ(grid->GetNumberRows(), 3);
  EXPECT_EQ(cell(grid, 1, 0), "01001");
  EXPECT_EQ(cell(grid, 1, 2), "100.0");
  EXPECT_EQ(cell(grid, 1, 3), "343.0");
  EXPECT_EQ(cell(grid, 2, 0), "");
}

// Through the grid's own editors, as a user's typing is committed.
void edit_with_editor(wxGrid* grid, int row, int col, const std::string& text) {
  ASSERT_TRUE(guitest::type_into_open_editor(grid, row, col, text));
  grid->SaveEditControlValue();
  grid->DisableCellEditControl();
}

TEST_F(CellEntryTest, EntriesCommittedByTheGridEditors) {
  edit_with_editor(grid, 1, 0, "01001");
  EXPECT_EQ(cell(grid, 1, 0), "01001");
  EXPECT_EQ(cell(grid, 1, 2), "100.0");
  edit_with_editor(grid, 1, 2, "75");
  EXPECT_EQ(cell(grid, 1, 2), "75.0");
  EXPECT_EQ(cell(grid, 0, 3), "257.25");
  edit_with_editor(grid, 1, 2, "0");
  EXPECT_EQ(cell(grid, 1, 2), "75.0");
  wxTEST_DIALOG(edit_with_editor(grid, 1, 0, "99999"), ExpectMessage("食品番号 99999 はありません。", "食品番号検索"));
  EXPECT_EQ(cell(grid, 1, 0), "01001");
  EXPECT_EQ(grid->GetNumberRows(), 3);
}

TEST_F(CellEntryTest, EntryLeftOpenWhenAnotherCardIsChosenStaysOnItsCard) {
  ASSERT_TRUE(guitest::type_into_open_editor(grid, 1, 0, "01001"));
  frame->notebook->SetSelection(1);
  EXPECT_EQ(cell(grid, 1, 0), "01001");
  EXPECT_EQ(cell(grid, 0, 2), "100.0");
  EXPECT_EQ(frame->card(1)->GetNumberRows(), 2);
  EXPECT_EQ(frame->notebook->GetSelection(), 1);
}

TEST_F(CellEntryTest, FoodNumberOverAFoodKeepsTheWeight) {
  grid->food_set(index_of(frame, "01001"), 50.0);
  grid->food_set(index_of(frame, "01003"), 20.0);
  type_into(grid, 1, 0, "01002");
  ASSERT_EQ(grid->GetNumberRows(), 4);
  EXPECT_EQ(cell(grid, 1, 0), "01002");
  EXPECT_EQ(cell(grid, 1, 1), frame->workspace().catalogue.foodname[index_of(frame, "01002")]);
  EXPECT_EQ(cell(grid, 1, 2), "50.0");
  EXPECT_EQ(cell(grid, 2, 0), "01003");
  EXPECT_EQ(cell(grid, 0, 2), "70.0");
}

TEST_F(CellEntryTest, UnknownFoodNumberIsReportedAndUndone) {
  grid->food_set(index_of(frame, "01001"), 50.0);
  // Without its leading zero the number is not found: the comparison is exact.
  wxTEST_DIALOG(type_into(grid, 1, 0, "1001"), ExpectMessage("食品番号 1001 はありません。", "食品番号検索"));
  EXPECT_EQ(cell(grid, 1, 0), "01001");
  EXPECT_EQ(cell(grid, 1, 2), "50.0");
}

TEST_F(CellEntryTest, EmptiedCellsGetTheirTextBackSilently) {
  grid->food_set(index_of(frame, "01001"), 50.0);
  for (int col : {0, 1, 2}) {
    std::string before = cell(grid, 1, col);
    type_into(grid, 1, col, "");
    EXPECT_EQ(cell(grid, 1, col), before) << col;
  }
}

TEST_F(CellEntryTest, WeightReplacesTheRowValues) {
  grid->food_set(index_of(frame, "01001"), 100.0);
  type_into(grid, 1, 2, "75");
  EXPECT_EQ(cell(grid, 1, 0), "01001");
  EXPECT_EQ(cell(grid, 1, 2), "75.0");
  EXPECT_EQ(cell(grid, 1, 3), "257.25");  // 343 kcal * 75 / 100
  EXPECT_EQ(cell(grid, 0, 2), "75.0");
  EXPECT_EQ(grid->GetNumberRows(), 3);
  // Full-width digits are digits too.
  type_into(grid, 1, 2, "１５０");
  EXPECT_EQ(cell(grid, 1, 2), "150.0");
  // So are the full-width period and a full-width food number.
  type_into(grid, 1, 2, "１２．５");
  EXPECT_EQ(cell(grid, 1, 2), "12.5");
  type_into(grid, 1, 0, "０１００２");
  EXPECT_EQ(cell(grid, 1, 0), "01002");
  EXPECT_EQ(cell(grid, 1, 2), "12.5");
}

TEST_F(CellEntryTest, WeightsThatAreNotFinitePositiveNumbersAreRefused) {
  grid->food_set(index_of(frame, "01001"), 100.0);
  for (const char* typed : {"0", "-5", "inf", "nan", "1e400"}) {
    type_into(grid, 1, 2, typed);
    EXPECT_EQ(cell(grid, 1, 2), "100.0") << typed;
    EXPECT_EQ(cell(grid, 0, 2), "100.0") << typed;
  }
  // Text that is no number at all says so.
  for (const char* typed : {"abc", "１２，５"}) {
    wxTEST_DIALOG(type_into(grid, 1, 2, typed),
                  ExpectMessage(std::string("使用重量 ") + typed + " は数値として読めません。", "使用重量"));
    EXPECT_EQ(cell(grid, 1, 2), "100.0") << typed;
  }
  // A weight typed on a row without a food stays out.
  type_into(grid, 2, 2, "50");
  EXPECT_EQ(cell(grid, 2, 2), "");
  EXPECT_EQ(grid->GetNumberRows(), 3);
}

TEST_F(CellEntryTest, AliasPopupPlacesTheChosenFood) {
  std::string alias = alias_with(3);
  ASSERT_FALSE(alias.empty());
  const std::vector<int>& positions = frame->workspace().catalogue.nic_info[alias];
  grid->food_set(index_of(frame, "01001"), 40.0);
  wxPoint where;
  wxSize size;
  std::vector<std::string> items;
  wxPoint corner = grid->cellscreenposition_get(grid, 1, 1);
  wxTEST_DIALOG(type_into(grid, 1, 1, alias), ExpectNicChoice(2, 0, &where, &size, &items));
  EXPECT_EQ(cell(grid, 1, 0), frame->workspace().catalogue.foodid[positions[2] - 1]);
  EXPECT_EQ(cell(grid, 1, 2), "40.0");
  EXPECT_EQ(grid->GetNumberRows(), 3);
  ASSERT_EQ(items.size(), positions.size());
  EXPECT_EQ(items[0], frame->workspace().catalogue.foodname[positions[0] - 1]);
  EXPECT_EQ(where, corner);
  EXPECT_LE(size.y, 200);
}

TEST_F(CellEntryTest, AliasPopupWithReturnAfterAClickOnTheTrailingRow) {
  std::string alias = alias_with(1);
  wxTEST_DIALOG(type_into(grid, 1, 1, alias), ExpectNicChoice(0, WXK_RETURN));
  EXPECT_EQ(cell(grid, 1, 0), frame->workspace().catalogue.foodid[frame->workspace().catalogue.nic_info[alias][0] - 1]);
  EXPECT_EQ(cell(grid, 1, 2), "100.0");
  EXPECT_EQ(grid->GetNumberRows(), 3);
}

TEST_F(CellEntryTest, AliasPopupLeftOrEmptyChoiceRestores) {
  std::string alias = alias_with(2);
  grid->food_set(index_of(frame, "01001"), 40.0);
  std::string name = cell(grid, 1, 1);
  wxTEST_DIALOG(type_into(grid, 1, 1, alias), ExpectNicChoice(1, WXK_ESCAPE));
  EXPECT_EQ(cell(grid, 1, 1), name);
  EXPECT_EQ(cell(grid, 1, 0), "01001");

  wxTEST_DIALOG(type_into(grid, 1, 1, alias), ExpectNicChoice(-1, WXK_RETURN),
                ExpectMessage("項目を選択してください。", "選択エラー"));
  EXPECT_EQ(cell(grid, 1, 1), name);
  EXPECT_EQ(cell(grid, 1, 0), "01001");
}

// The notes write some alternative names with a remark ("さけ（標準和名）",
// "湯（たん）"); the everyday word and the written text both find the food.
TEST_F(CellEntryTest, AliasesTypedWithoutTheirParenthesisedRemark) {
  struct Case {
    const char* typed;
    int choice;
    const char* food;
  };
  const Case cases[] = {
      {"さけ", 2, "10136"},  // しろさけ 生, 水煮, 焼き, ...
      {"さけ（標準和名）", 0, "10134"},
      {"湯", 0, "17025"},
      {"甘藷でん粉", 0, "02033"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::vector<std::string> items;
    wxTEST_DIALOG(type_into(grid, 1, 1, c.typed), ExpectNicChoice(c.choice, WXK_RETURN, nullptr, nullptr, &items));
    EXPECT_EQ(cell(grid, 1, 0), c.food);
    EXPECT_EQ(items.size(), frame->workspace().catalogue.nic_info[c.typed].size());
  }
  EXPECT_EQ(frame->workspace().catalogue.nic_info["さけ"].size(), 11u);
}

TEST_F(CellEntryTest, TextThatIsNotAnAliasIsReported) {
  grid->food_set(index_of(frame, "01001"), 40.0);
  std::string name = cell(grid, 1, 1);
  ASSERT_EQ(frame->workspace().catalogue.nic_info.count(name), 0u);
  wxTEST_DIALOG(type_into(grid, 1, 1, name + "X"),
                ExpectMessage("食品呼称 " + name + "X はありません。", "食品呼称検索"));
  EXPECT_EQ(cell(grid, 1, 1), name);
}

TEST_F(CellEntryTest, PopupHeightCountsFourteenTenthsOfALinePerCandidate) {
  NicDialog three(nullptr, {"a", "b", "c"});
  int h = three.GetCharHeight();
  EXPECT_EQ(three.GetSize().y, 3 * static_cast<int>(h * 1.4));
  EXPECT_EQ(three.GetSize().x, three.GetCharWidth() * 1);
  std::vector<std::string> many(20, "あいう");
  NicDialog twenty(nullptr, many);
  EXPECT_EQ(twenty.GetSize().y, 200);
  EXPECT_EQ(twenty.GetSize().x, twenty.GetCharWidth() * 6);
  EXPECT_EQ(twenty.result, -1);
}

TEST_F(CellEntryTest, PopupShowsWithNothingSelected) {
  NicDialog popup(nullptr, {"鶏卵　全卵　生", "鶏卵　全卵　ゆで"});
  popup.Show();
  guitest::pump(300);
  EXPECT_EQ(popup.listbox->GetSelection(), wxNOT_FOUND);
  popup.Hide();
}

TEST_F(CellEntryTest, UnreadableRecordPutsTheRowBackAndSaysWhy) {
  grid->food_set(index_of(frame, "01002"), 30.0);
  std::vector<std::string> before;
  for (int col = 0; col < grid->GetNumberCols(); ++col) before.push_back(cell(grid, 1, col));
  // An application folder whose record file ends after the first record.
  guitest::TempDir app;
  std::filesystem::create_directories(app.path() + "/Resources");
  std::ifstream full(volmika::record_file_path(frame->workspace().application_dir), std::ios::binary);
  std::string first(680, '\0');
  full.read(first.data(), 680);
  std::ofstream(app.path() + "/Resources/nutrient.bin", std::ios::binary) << first;
  std::string real_dir = frame->workspace().application_dir;
  frame->workspace().application_dir = app.path();
  wxTEST_DIALOG(type_into(grid, 1, 0, "01003"), ExpectMessage("Record index out of range.", "食品データエラー"));
  frame->workspace().application_dir = real_dir;
  for (int col = 0; col < grid->GetNumberCols(); ++col) EXPECT_EQ(cell(grid, 1, col), before[col]) << col;
  EXPECT_EQ(grid->GetNumberRows(), 3);
}

}  // namespace
