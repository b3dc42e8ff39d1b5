#include "platform/progress_pacing.h"

#include <gtest/gtest.h>

namespace volmika {
namespace {

using std::chrono::milliseconds;

TEST(ProgressPacing, NothingIsShownBeforeTheDelay) {
  ProgressPacing pacing(milliseconds(1000));
  EXPECT_FALSE(pacing.due(milliseconds(0)));
  EXPECT_FALSE(pacing.due(milliseconds(999)));
  EXPECT_TRUE(pacing.due(milliseconds(1000)));
}

TEST(ProgressPacing, UpdatesComeAtMostOncePerInterval) {
  ProgressPacing pacing(milliseconds(0), milliseconds(100));
  EXPECT_TRUE(pacing.due(milliseconds(5)));
  EXPECT_FALSE(pacing.due(milliseconds(50)));
  EXPECT_FALSE(pacing.due(milliseconds(104)));
  EXPECT_TRUE(pacing.due(milliseconds(105)));
  EXPECT_FALSE(pacing.due(milliseconds(106)));
  EXPECT_TRUE(pacing.due(milliseconds(400)));
}

}  // namespace
}  // namespace volmika
