// Substrate: the thick layer at 2, the thin one otherwise, and a value other than 1 or 2 clears it,
// telling the board at once.

#include "game/model/blockers/Substrate.h"

#include <gtest/gtest.h>

namespace velvoria::testing {
namespace {

TEST(BoardSubstrateTest, HealthShowsTheLayerAndOtherValuesClearIt) {
  Substrate substrate;
  substrate.Substrate2Sprite = "thick";
  substrate.Substrate1Sprite = "thin";
  int cleared = 0;
  substrate.onDestroyed = [&cleared] { ++cleared; };
  substrate.SetHealth(2);
  EXPECT_EQ(substrate.SprRenderer->sprite, "thick");
  substrate.SetHealth(1);
  EXPECT_EQ(substrate.SprRenderer->sprite, "thin");
  EXPECT_EQ(cleared, 0);
  substrate.SetHealth(0);
  EXPECT_EQ(substrate.Health(), 0);
  EXPECT_EQ(cleared, 1);
  EXPECT_TRUE(substrate.isDroping);
  substrate.SetHealth(0);
  EXPECT_EQ(cleared, 1) << "a substrate is cleared once";
}

}  // namespace
}  // namespace velvoria::testing
