// The shipped artwork is what tools/icons/render.sh makes from its sources
// today: an edited icon, or a new data source credit in Resources/NOTICE,
// fails here until the script has been run again.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/file_io.h"
#include "tests/install/shell_command.h"

namespace {

namespace fs = std::filesystem;
using installtest::have_program;
using installtest::run;
using installtest::shell_word;

TEST(ArtworkTest, ShippedImagesMatchTheirSourcesAndTheCredit) {
  ASSERT_TRUE(have_program("rsvg-convert")) << "librsvg2-bin is missing (scripts/setup.sh installs it)";
  std::string pattern = (fs::temp_directory_path() / "volmika-artwork-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string out = pattern;
  auto rendered = run(shell_word(std::string(VOLMIKA_SOURCE_DIR) + "/tools/icons/render.sh") + " " + shell_word(out));
  ASSERT_EQ(rendered.status, 0) << rendered.output;

  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    std::string relative = fs::relative(entry.path(), out).string();
    auto shipped = volmika::read_file(std::string(VOLMIKA_SOURCE_DIR) + "/Resources/" + relative);
    EXPECT_TRUE(shipped && *shipped == volmika::read_file(entry.path().string()))
        << "Resources/" << relative << " is not what tools/icons/render.sh makes now: run it";
    ++compared;
  }
  // The toolbar icons, the icon sizes and the splash image.
  EXPECT_GE(compared, 6 + 8 + 1);
  EXPECT_TRUE(fs::exists(out + "/splashvolmika.png"));
  fs::remove_all(out);
}

}  // namespace
