// ItemExplosion: each time it is taken from its pool it flashes for activeTime and goes back by itself.

#include "game/model/ItemExplosion.h"

#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

TEST(BoardItemExplosionTest, GoesBackToItsPoolAfterItsActiveTimeEveryTime) {
  BoardWorld w;
  auto& pool = w.Root().AddChild<engine::ObjectPool>();
  RegisterBoardPools(pool);
  for (int round = 0; round < 2; ++round) {
    auto* flash = pool.Take<ItemExplosion>(ItemExplosion::kPoolName, {1, 1}, &w.Root());
    ASSERT_NE(flash, nullptr);
    w.Seconds(flash->activeTime - 0.05);
    EXPECT_TRUE(flash->ActiveSelf()) << "round " << round;
    EXPECT_LT(flash->sprRnd->color.a, 255) << "it fades";
    w.Seconds(0.1);
    EXPECT_FALSE(flash->ActiveSelf()) << "round " << round;
  }
  EXPECT_EQ(pool.Available(ItemExplosion::kPoolName), 1u);
}

}  // namespace
}  // namespace velvoria::testing
