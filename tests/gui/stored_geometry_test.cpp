// Secondary windows open where the settings put them only when that lies on
// a display: a stored place off every display or a size larger than any is
// fitted, as the main window's is.
#include <wx/button.h>
#include <wx/display.h>

#include <string>

#include "app/MainFrame.h"
#include "editing/IndexDialog.h"
#include "editing/NameDialog.h"
#include "platform/DisplayFit.h"
#include "reports/CalcWindow.h"
#include "settings/config_mgr.h"
#include "tests/gui/calc_window_harness.h"
#include "tests/gui/gui_harness.h"

namespace {

using guitest::process_pending;

enum class Window { Calculation, FoodGroups, FoodNames };

struct GeometryCase {
  const char* name;
  Window window;
  volmika::IntPair position;
  volmika::IntPair size;
};

class StoredGeometryTest : public guitest::CalcWindowFixture, public testing::WithParamInterface<GeometryCase> {
 protected:
  // The window of the case, opened with the stored geometry of the case.
  wxWindow* open_window() {
    volmika::ConfigMgr& settings = frame->workspace().settings;
    const GeometryCase& c = GetParam();
    switch (c.window) {
      case Window::Calculation:
        settings.rF_position = c.position;
        settings.rF_size = c.size;
        return open_calc();
      case Window::FoodGroups:
        settings.iF_position = c.position;
        return open_groups();
      case Window::FoodNames: {
        settings.fF_position = c.position;
        settings.fF_size = c.size;
        IndexDialog* groups = open_groups();
        groups->listbox->SetSelection(0);
        wxCommandEvent click(wxEVT_BUTTON, groups->select_button->GetId());
        click.SetEventObject(groups->select_button);
        groups->select_button->ProcessWindowEvent(click);
        process_pending();
        return frame->name_list();
      }
    }
    return nullptr;
  }
  IndexDialog* open_groups() {
    guitest::command(frame, Command::food_select);
    process_pending();
    return frame->index_list();
  }
};

TEST_P(StoredGeometryTest, WindowOpensWhollyOnADisplay) {
  wxWindow* window = open_window();
  ASSERT_NE(window, nullptr);
  process_pending();
  const wxRect area = wxDisplay(0u).GetClientArea();
  const wxRect at = window->GetScreenRect();
  EXPECT_TRUE(area.Contains(at)) << "window at " << at.x << "," << at.y << " " << at.width << "x" << at.height
                                 << ", display " << area.width << "x" << area.height;
  EXPECT_GE(at.width, MIN_SECONDARY_WIDTH);
  EXPECT_GE(at.height, MIN_SECONDARY_HEIGHT);
}

// Xvfb's display is 1280 x 1024.
INSTANTIATE_TEST_SUITE_P(
    Stored, StoredGeometryTest,
    testing::Values(GeometryCase{"CalculationFarRightBelow", Window::Calculation, {3000, 3000}, {600, 400}},
                    GeometryCase{"CalculationFarLeftAbove", Window::Calculation, {-5000, -5000}, {600, 400}},
                    GeometryCase{"CalculationHuge", Window::Calculation, {0, 0}, {100000, 100000}},
                    GeometryCase{"CalculationTiny", Window::Calculation, {100, 100}, {0, 0}},
                    GeometryCase{"FoodGroupsFarRightBelow", Window::FoodGroups, {3000, 3000}, {}},
                    GeometryCase{"FoodGroupsHalfOffLeft", Window::FoodGroups, {-100, 200}, {}},
                    GeometryCase{"FoodNamesHuge", Window::FoodNames, {200, 200}, {100000, 100000}},
                    GeometryCase{"FoodNamesFarRightBelow", Window::FoodNames, {3000, 3000}, {270, 390}}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

using KeptGeometryTest = guitest::CalcWindowFixture;

// A place and size that fit are kept as they are.
TEST_F(KeptGeometryTest, GeometryOnTheDisplayIsKept) {
  frame->workspace().settings.rF_position = {120, 80};
  frame->workspace().settings.rF_size = {640, 420};
  CalcWindow* calc = open_calc();
  ASSERT_NE(calc, nullptr);
  process_pending();
  EXPECT_EQ(calc->GetSize(), wxSize(640, 420));
  EXPECT_EQ(calc->GetPosition(), wxPoint(120, 80));
}

}  // namespace
