#include "menufile/open_notices.h"

#include <gtest/gtest.h>

namespace volmika {
namespace {

std::vector<Notice> unknown_numbers(int count) {
  std::vector<Notice> notices;
  for (int i = 0; i < count; ++i)
    notices.push_back({"食品番号エラー", "食品番号: " + std::to_string(90000 + i) + " は存在しません。"});
  return notices;
}

TEST(CombinedNotice, OneNoticeIsShownAsItIs) {
  const Notice one{"重量エラー", "重量が読めません。"};
  const Notice combined = combined_notice({one});
  EXPECT_EQ(combined.caption, one.caption);
  EXPECT_EQ(combined.message, one.message);
}

TEST(CombinedNotice, SeveralAreCountedAndListedInOrderUpToTheLimit) {
  const Notice combined = combined_notice(unknown_numbers(3));
  EXPECT_EQ(combined.caption, "献立ファイル");
  EXPECT_EQ(combined.message,
            "献立ファイルの読み込みで3件の問題がありました。\n"
            "\n・食品番号: 90000 は存在しません。"
            "\n・食品番号: 90001 は存在しません。"
            "\n・食品番号: 90002 は存在しません。");
}

TEST(CombinedNotice, BeyondTheListedOnesOnlyTheCountOfTheRestIsGiven) {
  const Notice combined = combined_notice(unknown_numbers(100));
  EXPECT_EQ(combined.message.rfind("献立ファイルの読み込みで100件の問題がありました。\n", 0), 0u);
  EXPECT_NE(combined.message.find("90004"), std::string::npos);
  EXPECT_EQ(combined.message.find("90005"), std::string::npos);
  EXPECT_EQ(combined.message.substr(combined.message.size() - std::string("\n\nほか95件").size()), "\n\nほか95件");
}

TEST(CombinedNotice, ExactlyTheListedNumberHasNoRestLine) {
  const Notice combined = combined_notice(unknown_numbers(static_cast<int>(listed_notices)));
  EXPECT_EQ(combined.message.find("ほか"), std::string::npos);
  EXPECT_NE(combined.message.find("90004"), std::string::npos);
}

}  // namespace
}  // namespace volmika
