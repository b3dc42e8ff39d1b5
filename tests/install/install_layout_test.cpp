// Installs this build into a temporary prefix (as `cmake --install` does for
// a user) and checks the application folder, the links, the desktop entry,
// the menu file type and the icons, and that the installed program runs
// through its link.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_io.h"
#include "tests/install/shell_command.h"

namespace {

namespace fs = std::filesystem;
using installtest::CommandResult;
using installtest::have_program;
using installtest::run;
using installtest::shell_word;

std::string prefix;  // the temporary install prefix, shared by every test
CommandResult install_result;

class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "volmika-install-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    prefix = pattern;
    install_result = run(shell_word(VOLMIKA_CMAKE_COMMAND) + " --install " + shell_word(VOLMIKA_BINARY_DIR) +
                         " --prefix " + shell_word(prefix));
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(prefix, ec);
  }
  void SetUp() override { ASSERT_EQ(install_result.status, 0) << install_result.output; }

  static std::string at(const std::string& relative) { return prefix + "/" + relative; }
};

// Files that an install must lay out, by where a desktop looks for them.
struct InstalledFile {
  const char* name;
  const char* path;
};

void PrintTo(const InstalledFile& f, std::ostream* os) { *os << f.path; }

class InstalledFileTest : public InstallTest, public ::testing::WithParamInterface<InstalledFile> {};

TEST_P(InstalledFileTest, IsInstalled) {
  fs::path path = at(GetParam().path);
  EXPECT_TRUE(fs::is_regular_file(path)) << path;
  EXPECT_GT(fs::file_size(path), 0u) << path;
}

INSTANTIATE_TEST_SUITE_P(
    Layout, InstalledFileTest,
    ::testing::Values(InstalledFile{"Program", "lib/volmika/bin/volmika"},
                      InstalledFile{"FoodNumbers", "lib/volmika/Resources/id.dat"},
                      InstalledFile{"FoodNames", "lib/volmika/Resources/name.dat"},
                      InstalledFile{"Aliases", "lib/volmika/Resources/nicname.dat"},
                      InstalledFile{"Components", "lib/volmika/Resources/struct.dat"},
                      InstalledFile{"NutrientRecords", "lib/volmika/Resources/nutrient.bin"},
                      InstalledFile{"SettingsTemplate", "lib/volmika/Resources/config(Original).ini"},
                      InstalledFile{"DataCredit", "lib/volmika/Resources/NOTICE"},
                      InstalledFile{"SplashImage", "lib/volmika/Resources/splashvolmika.png"},
                      InstalledFile{"ToolbarIcon", "lib/volmika/Resources/calculator.png"},
                      InstalledFile{"SampleMenu", "lib/volmika/Resources/sample.vmn"},
                      InstalledFile{"WindowIcon", "lib/volmika/Resources/icons/volmika-48.png"},
                      InstalledFile{"DesktopEntry", "share/applications/volmika.desktop"},
                      InstalledFile{"MimeType", "share/mime/packages/volmika.xml"},
                      InstalledFile{"ScalableIcon", "share/icons/hicolor/scalable/apps/volmika.svg"}),
    [](const ::testing::TestParamInfo<InstalledFile>& info) { return std::string(info.param.name); });

TEST_F(InstallTest, ProgramLinkLeadsIntoTheApplicationFolder) {
  fs::path link = at("bin/volmika");
  ASSERT_TRUE(fs::is_symlink(link));
  // Relative, so the prefix can move (a package's staging folder, for one).
  EXPECT_EQ(fs::read_symlink(link), "../lib/volmika/bin/volmika");
  EXPECT_EQ(fs::canonical(link), fs::canonical(at("lib/volmika/bin/volmika")));
  EXPECT_EQ(::access(link.c_str(), X_OK), 0);
}

TEST_F(InstallTest, ApplicationFolderHoldsOnlyThePrograms) {
  // No test program or build tool is installed.
  for (const auto& entry : fs::directory_iterator(at("lib/volmika/bin"))) {
    std::string name = entry.path().filename();
    EXPECT_TRUE(name == "volmika" || name == "volmika-report") << name;
  }
  for (const auto& entry : fs::directory_iterator(at("bin"))) {
    std::string name = entry.path().filename();
    EXPECT_TRUE(fs::exists(at("lib/volmika/bin/" + name))) << name << " links to no program";
  }
}

TEST_F(InstallTest, ResourcesAreTheShippedOnes) {
  for (const char* name : {"nutrient.bin", "sample.vmn", "NOTICE"}) {
    EXPECT_EQ(volmika::read_file(at("lib/volmika/Resources/") + name),
              volmika::read_file(std::string(VOLMIKA_SOURCE_DIR) + "/Resources/" + name))
        << name;
  }
}

// The width and height of a PNG file, from its IHDR chunk.
std::pair<int, int> png_size(const std::string& path) {
  std::string bytes = volmika::read_file(path).value_or("");
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  return {be32(16), be32(20)};
}

TEST_F(InstallTest, ThemeIconsHaveTheSizeOfTheirFolder) {
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
    std::string dir = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(png_size(at("share/icons/hicolor/" + dir + "/apps/volmika.png")), std::make_pair(size, size)) << dir;
  }
}

TEST_F(InstallTest, DesktopEntryValidatesAndOpensMenuFiles) {
  ASSERT_TRUE(have_program("desktop-file-validate")) << "desktop-file-utils is missing (scripts/setup.sh installs it)";
  std::string entry = at("share/applications/volmika.desktop");
  CommandResult validation = run("desktop-file-validate " + shell_word(entry));
  EXPECT_EQ(validation.status, 0);
  EXPECT_EQ(validation.output, "") << "no error, warning or hint";
  std::string text = volmika::read_file(entry).value_or("");
  for (const char* line : {"\nExec=volmika %f\n", "\nIcon=volmika\n", "\nMimeType=application/x-volmika-menu;\n",
                           "\nName[ja]=", "\nComment=", "\nCategories="})
    EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST_F(InstallTest, MenuFileTypeLoadsAndClaimsVmnFiles) {
  ASSERT_TRUE(have_program("xmllint")) << "libxml2-utils is missing (scripts/setup.sh installs it)";
  std::string xml = at("share/mime/packages/volmika.xml");
  CommandResult loaded = run("xmllint --noout " + shell_word(xml));
  EXPECT_EQ(loaded.status, 0) << loaded.output;
  auto xpath = [&](const std::string& expression) {
    std::string value = run("xmllint --xpath " + shell_word(expression) + " " + shell_word(xml)).output;
    if (!value.empty() && value.back() == '\n') value.pop_back();  // newer xmllint ends the value with one
    return value;
  };
  const std::string type = "/*[local-name()='mime-info']/*[local-name()='mime-type']";
  EXPECT_EQ(xpath("string(" + type + "/@type)"), "application/x-volmika-menu");
  EXPECT_EQ(xpath("string(" + type + "/*[local-name()='glob']/@pattern)"), "*.vmn");
  EXPECT_EQ(xpath("string(" + type + "/*[local-name()='icon']/@name)"), "volmika");
  EXPECT_NE(xpath("string(" + type + "/*[local-name()='comment'][1])"), "");

  // Installing straight into a prefix refreshed its MIME database.
  std::string globs = volmika::read_file(at("share/mime/globs2")).value_or("");
  EXPECT_NE(globs.find(":application/x-volmika-menu:*.vmn"), std::string::npos) << globs;
}

TEST_F(InstallTest, DesktopNamesTheEntryAsTheMenuFilesProgram) {
  ASSERT_TRUE(have_program("xdg-mime")) << "xdg-utils is missing (scripts/setup.sh installs it)";
  std::string empty_home = at("empty-data-home");
  fs::create_directories(empty_home);
  CommandResult query =
      run("env XDG_DATA_HOME=" + shell_word(empty_home) + " XDG_DATA_DIRS=" + shell_word(at("share")) +
          " XDG_CURRENT_DESKTOP= xdg-mime query default application/x-volmika-menu");
  EXPECT_EQ(query.status, 0) << query.output;
  EXPECT_EQ(query.output, "volmika.desktop\n");
}

// The installed program, started through its link with a copy of the sample
// menu, finds its Resources/ from its resolved path: it copies the settings
// template and shows the main window titled with the file's name, which it
// only does after reading the data set and the whole menu file.
TEST_F(InstallTest, InstalledProgramRunsThroughItsLink) {
  const char* display = std::getenv("DISPLAY");
  ASSERT_TRUE(display && *display) << "needs an X display (./test runs the tests under Xvfb)";
  ASSERT_TRUE(have_program("xwininfo")) << "x11-utils is missing (scripts/setup.sh installs it)";
  std::string config_home = at("config-home");
  fs::create_directories(config_home);
  std::string program = at("bin/volmika");
  // A file name of its own, since GUI tests may show windows on the same display.
  std::string menu_name = fs::path(prefix).filename().string() + ".vmn";
  std::string sample = at(menu_name);
  fs::copy_file(at("lib/volmika/Resources/sample.vmn"), sample);

  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("XDG_CONFIG_HOME", config_home.c_str(), 1);
    ::execl(program.c_str(), program.c_str(), sample.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  bool titled = false;
  int ended_status = -1;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!titled && std::chrono::steady_clock::now() < deadline) {
    int status;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      ended_status = status;
      break;  // it ended by itself: start-up failed
    }
    titled = run("xwininfo -root -tree").output.find("\"VOLMIKA Ver.1.0 -- " + menu_name + "\"") != std::string::npos;
    if (!titled) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (pid > 0) {
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
  }
  EXPECT_TRUE(titled) << "no main window titled with the sample menu appeared"
                      << (ended_status != -1 ? "; the program ended with status " + std::to_string(ended_status) : "");
  EXPECT_TRUE(fs::is_regular_file(config_home + "/VOLMIKA/config.ini"));
}

}  // namespace
