// The workspace reads the reference intakes at start-up with the rest of the
// data set, and a missing or broken table stops the start naming the file.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "nutrition/intake_standards.h"
#include "workspace/workspace.h"

namespace volmika {
namespace {

namespace fs = std::filesystem;

class WorkspaceStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "volmika-workspace-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    fs::copy(fs::path(VOLMIKA_SOURCE_DIR) / "Resources", dir / "Resources", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string table() const { return (dir / "Resources" / INTAKE_STANDARDS_FILE).string(); }
  // The start-up's message, or "" when it started.
  std::string start_message() const {
    try {
      Workspace ws(dir.string(), (dir / "config.ini").string());
      EXPECT_FALSE(ws.intake_standards.empty());
      return {};
    } catch (const std::exception& e) {
      return e.what();
    }
  }

  fs::path dir;
};

TEST_F(WorkspaceStartup, ReadsTheReferenceIntakes) {
  EXPECT_EQ(start_message(), "");
}

TEST_F(WorkspaceStartup, MissingOrBrokenTableNamesTheFile) {
  fs::remove(table());
  EXPECT_NE(start_message().find(INTAKE_STANDARDS_FILE), std::string::npos) << start_message();
  std::ofstream(table(), std::ios::binary) << "not a table\n";
  EXPECT_NE(start_message().find(INTAKE_STANDARDS_FILE), std::string::npos) << start_message();
}

}  // namespace
}  // namespace volmika
