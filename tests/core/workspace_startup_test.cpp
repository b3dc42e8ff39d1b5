// The workspace reads the reference intakes at start-up with the rest of the
// data set, and a missing or broken table stops the start naming the file.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "nutrition/intake_standards.h"
#include "workspace/workspace.h"
#include "tests/temp_dir.h"

namespace volmika {
namespace {

namespace fs = std::filesystem;

class WorkspaceStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(fs::path(VOLMIKA_SOURCE_DIR) / "Resources", dir / "Resources", fs::copy_options::recursive);
  }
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

  testing_files::TempDir temp{"volmika-workspace"};
  fs::path dir{temp.path()};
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
