// Where the file dialogs start, and the folder remembered between runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "workspace/workspace.h"
#include "tests/temp_dir.h"

namespace volmika {
namespace {

namespace fs = std::filesystem;

class DialogFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir + "/menus");
    fs::create_directories(dir + "/exports");
    workspace = std::make_unique<Workspace>(VOLMIKA_SOURCE_DIR, ini());
  }
  std::string ini() const { return dir + "/config.ini"; }

  testing_files::TempDir temp{"volmika-folders"};
  std::string dir = temp.path();
  std::unique_ptr<Workspace> workspace;
};

struct StartCase {
  const char* name;
  const char* menu;  // under dir, or "undefined"
  const char* last;  // under dir, or "" for none
  const char* expected;
};

class DialogStartFolderTest : public DialogFolderTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(DialogStartFolderTest, StartsWhereTheMenuIsElseWhereLastUsed) {
  const StartCase& c = GetParam();
  const std::string menu = c.menu;
  workspace->menu_path = menu == UNNAMED_MENU ? menu : dir + "/" + menu;
  workspace->settings.mF_folder = *c.last ? dir + "/" + c.last : "";
  const std::string expected = c.expected;
  EXPECT_EQ(workspace->dialog_folder(), expected.empty() ? "" : dir + "/" + expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DialogStartFolderTest,
                         ::testing::Values(StartCase{"MenuFolderFirst", "menus/day.vmn", "exports", "menus"},
                                           StartCase{"MenuFolderWithoutLast", "menus/day.vmn", "", "menus"},
                                           StartCase{"UnnamedMenuUsesTheLast", "undefined", "exports", "exports"},
                                           StartCase{"VanishedMenuFolderUsesTheLast", "gone/day.vmn", "exports",
                                                     "exports"},
                                           StartCase{"VanishedLastFolderIsPassedOver", "undefined", "gone", ""},
                                           StartCase{"NothingKnown", "undefined", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogFolderTest, UsedFolderIsRememberedAcrossRuns) {
  EXPECT_EQ(workspace->settings.mF_folder, "");
  workspace->dialog_folder_used(dir + "/exports/day.csv");
  EXPECT_EQ(workspace->settings.mF_folder, dir + "/exports");
  workspace->settings.save_settings();
  Workspace next(VOLMIKA_SOURCE_DIR, ini());
  EXPECT_EQ(next.settings.mF_folder, dir + "/exports");
  EXPECT_EQ(next.dialog_folder(), dir + "/exports");
}

// A folder the one-line settings value cannot give back is not remembered.
TEST_F(DialogFolderTest, FoldersTheSettingsCannotHoldAreNotRemembered) {
  workspace->dialog_folder_used(dir + "/exports/day.csv");
  for (const char* odd : {"/line\nend", "/trailing blank ", " /leading blank", "/carriage\rreturn"}) {
    workspace->dialog_folder_used(std::string(odd) + "/day.csv");
    EXPECT_EQ(workspace->settings.mF_folder, dir + "/exports") << odd;
  }
  workspace->dialog_folder_used("day.csv");  // no folder at all
  EXPECT_EQ(workspace->settings.mF_folder, dir + "/exports");
  EXPECT_NO_THROW(workspace->settings.save_settings());
}

}  // namespace
}  // namespace volmika
