// The fatty acid sums (components 54 to 59) in the card grid: shown like any
// other component when the displayed list holds them, empty for a food that
// the fatty acid table does not list.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/MainFrame.h"
#include "editing/DataGrid.h"
#include "fooddata/catalogue.h"
#include "fooddata/nutrient_record.h"
#include "tests/gui/gui_harness.h"
#include "text/text.h"

namespace {

using guitest::cell;
using guitest::command;
using guitest::ExpectFileDialog;
using guitest::file_bytes;
using guitest::GuiTest;
using guitest::index_of;
using guitest::type_into;

constexpr int SATURATED = 55;  // 飽和脂肪酸
constexpr int N6 = 59;         // n-6系多価不飽和脂肪酸

// Component `component` of food index `food` as stored in the record file
// that the window reads, taken straight from its bytes.
float stored_value(MainFrame* frame, int food, int component) {
  const std::string bin = file_bytes(volmika::record_file_path(frame->workspace().application_dir));
  const std::size_t at = static_cast<std::size_t>(food) * volmika::RECORD_SIZE + 4 * component;
  EXPECT_LE(at + 4, bin.size());
  if (at + 4 > bin.size()) return NAN;
  std::uint32_t bits = 0;
  for (int b = 0; b < 4; ++b) bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bin[at + b])) << (8 * b);
  float x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

void write_bytes(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The decimals the grid shows in column `col`.
int shown_decimals(wxGrid* grid, int row, int col) {
  wxGridCellRenderer* renderer = grid->GetCellRenderer(row, col);
  auto* floats = dynamic_cast<wxGridCellFloatRenderer*>(renderer);
  int precision = floats ? floats->GetPrecision() : -1;
  renderer->DecRef();
  return precision;
}

TEST_F(GuiTest, SaturatedFattyAcidsShowForAFoodTypedInWhenTheSettingsListThem) {
  write_bytes(settings_path(), "[MainFrm]\nflag = [2, 55]\n");
  MainFrame* frame = open_main();
  ASSERT_EQ(frame->workspace().displayed_components, (std::vector<int>{2, SATURATED}));
  DataGrid* grid = frame->current_card();
  EXPECT_EQ(utf8(grid->GetColLabelValue(4)), "飽和脂肪酸");

  type_into(grid, 1, 0, "10003");  // まあじ 皮つき 生, placed at 100.0 g
  ASSERT_EQ(cell(grid, 1, 0), "10003");
  const float saturated = stored_value(frame, index_of(frame, "10003"), SATURATED);
  EXPECT_EQ(saturated, 1.10f);  // the fatty acid table's 飽和脂肪酸 of 10003
  EXPECT_EQ(cell(grid, 1, 4), "1.1");  // the table's digits, not the float's
  EXPECT_EQ(cell(grid, 0, 4), cell(grid, 1, 4));
  EXPECT_EQ(shown_decimals(grid, 1, 4), 2);
}

TEST_F(GuiTest, FattyAcidColumnsOfAnOpenedMenuScaleAndStayEmptyWithoutValues) {
  MainFrame* frame = open_main();
  guitest::TempDir folder;
  const std::string file = folder.path() + "/fat.vmn";
  // 10003 at 33.3 g; 01176 (a bread crust) is not in the fatty acid table.
  write_bytes(file, volmika::sjis_encode("VOLMIKA10,2/ 55/ 59,1\r\n夕食, 2, 10003, 33.3, 01176, 100.0\r\n").value());
  wxTEST_DIALOG(command(frame, Command::open_menu), ExpectFileDialog("", file));
  ASSERT_EQ(frame->workspace().displayed_components, (std::vector<int>{2, SATURATED, N6}));
  DataGrid* grid = frame->current_card();
  ASSERT_EQ(grid->GetNumberRows(), 4);
  EXPECT_EQ(utf8(grid->GetColLabelValue(4)), "飽和脂肪酸");
  EXPECT_EQ(utf8(grid->GetColLabelValue(5)), "n-6系多価不飽和脂肪酸");

  const int fish = index_of(frame, "10003");
  const double saturated = volmika::table_value(stored_value(frame, fish, SATURATED)) * 33.3 / 100.0;
  const double n6 = volmika::table_value(stored_value(frame, fish, N6)) * 33.3 / 100.0;
  EXPECT_EQ(cell(grid, 1, 4), volmika::computed_text(saturated));
  EXPECT_EQ(cell(grid, 1, 5), volmika::computed_text(n6));

  ASSERT_EQ(cell(grid, 2, 0), "01176");
  EXPECT_FALSE(cell(grid, 2, 3).empty());  // the main table's energy is there
  EXPECT_EQ(cell(grid, 2, 4), "");
  EXPECT_EQ(cell(grid, 2, 5), "");
  // The food without values adds nothing to the totals.
  EXPECT_EQ(cell(grid, 0, 4), cell(grid, 1, 4));
  EXPECT_EQ(cell(grid, 0, 5), cell(grid, 1, 5));
}

}  // namespace
