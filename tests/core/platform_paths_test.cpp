#include <gtest/gtest.h>

#include <string>

#include "platform/paths.h"

namespace {

struct ExtensionCase {
  const char* name;
  const char* path;
  const char* extension;
  const char* expected;
};

class PathWithExtension : public testing::TestWithParam<ExtensionCase> {};

TEST_P(PathWithExtension, AddsTheExtensionOnlyToANameWithoutIt) {
  EXPECT_EQ(volmika::path_with_extension(GetParam().path, GetParam().extension), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PathWithExtension,
    testing::Values(ExtensionCase{"TypedName", "/home/u/lunch", ".vmn", "/home/u/lunch.vmn"},
                    ExtensionCase{"AlreadyThere", "/home/u/lunch.vmn", ".vmn", "/home/u/lunch.vmn"},
                    ExtensionCase{"UpperCase", "/home/u/LUNCH.VMN", ".vmn", "/home/u/LUNCH.VMN"},
                    ExtensionCase{"MixedCaseWorkbook", "/home/u/Day.Xlsx", ".xlsx", "/home/u/Day.Xlsx"},
                    ExtensionCase{"OtherExtension", "/home/u/day.xls", ".xlsx", "/home/u/day.xls.xlsx"},
                    ExtensionCase{"ExtensionInsideTheName", "/home/u/a.vmn.bak", ".vmn", "/home/u/a.vmn.bak.vmn"},
                    ExtensionCase{"ExtensionOnTheFolderOnly", "/home/u/old.csv/day", ".csv", "/home/u/old.csv/day.csv"},
                    ExtensionCase{"ShorterThanTheExtension", "/home/u/a", ".xlsx", "/home/u/a.xlsx"},
                    ExtensionCase{"JapaneseName", "/home/u/献立", ".csv", "/home/u/献立.csv"},
                    ExtensionCase{"FullWidthDotIsNotADot", "/home/u/献立．csv", ".csv", "/home/u/献立．csv.csv"}),
    [](const testing::TestParamInfo<ExtensionCase>& info) { return std::string(info.param.name); });

TEST(ApplicationDir, IsThePlainParentOfTheExecutablesFolder) {
  const std::string exe_dir = volmika::executable_dir();
  const std::string app_dir = volmika::application_dir();
  ASSERT_EQ(exe_dir.rfind('/'), app_dir.size()) << exe_dir << " vs " << app_dir;
  EXPECT_EQ(exe_dir.substr(0, app_dir.size()), app_dir);
  EXPECT_EQ(app_dir.find("/.."), std::string::npos);
}

}  // namespace
