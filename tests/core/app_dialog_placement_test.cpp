#include <gtest/gtest.h>

#include "platform/dialog_placement.h"

namespace volmika {
namespace {

TEST(DialogPlacement, CentresOverTheOwnerTruncatingTowardZero) {
  // Main window 800 x 600 at (100, 100), dialog 295 x 450: halves 252.5 and 75.
  EXPECT_EQ(centred_position({100, 100}, {800, 600}, {295, 450}), (IntPair{352, 175}));
  // A dialog larger than its owner: -2.5 truncates to -2, not -3.
  EXPECT_EQ(centred_position({10, 20}, {300, 200}, {305, 201}), (IntPair{8, 20}));
  // An owner on a screen left of the main one.
  EXPECT_EQ(centred_position({-1200, 80}, {400, 300}, {400, 300}), (IntPair{-1200, 80}));
}

}  // namespace
}  // namespace volmika
