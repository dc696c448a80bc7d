// The three-picture blockers (destroyable block, chain, bee cage): health 1 to 3 shows its picture,
// 0 breaks the blocker and leaves its debris, anything else changes nothing.

#include "game/model/blockers/HealthBlocker.h"

#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "game/model/blockers/BeeBlocker.h"
#include "game/model/blockers/Chain.h"
#include "game/model/blockers/DestroyableBlock.h"

namespace velvoria::testing {
namespace {

// Calls SetHealth directly and checks the stored health, the picture and the destroyed state after
// it. Two tests use a blocker on its own, with the sprite names filled in by hand. The last one
// needs a BoardWorld, because the blocker is freed only when a frame runs.
TEST(BoardHealthBlockerTest, EachHealthShowsItsPicture) {
  Chain chain;
  chain.ChainSprite1 = "one";
  chain.ChainSprite2 = "two";
  chain.ChainSprite3 = "three";
  const char* expected[] = {"one", "two", "three"};
  for (int health = 1; health <= 3; ++health) {
    chain.SetHealth(health);
    EXPECT_EQ(chain.Health(), health);
    EXPECT_EQ(chain.SprRenderer->sprite, expected[health - 1]);
  }
}

TEST(BoardHealthBlockerTest, ValuesOutsideTheRangeChangeNothing) {
  BeeBlocker cage;
  cage.BeeBlockerSprite2 = "two";
  cage.SetHealth(2);
  // 4 and -1 lie just outside the range. Each must leave the state set by the earlier 2.
  for (int value : {5, 4, -1}) {
    cage.SetHealth(value);
    EXPECT_EQ(cage.Health(), 2) << value;
    EXPECT_EQ(cage.SprRenderer->sprite, "two") << value;
    EXPECT_FALSE(cage.IsDestroyed()) << value;
  }
}

TEST(BoardHealthBlockerTest, ZeroBreaksTheBlockerAndItsDebrisStays) {
  BoardWorld w;
  engine::Node& cell = w.Root().AddChild<engine::Node>("Cell");
  auto& block = cell.AddChild<DestroyableBlock>();
  auto& debris = block.AddChild<engine::Node>("Debris");
  debris.SetActive(false);
  block.BlockDestroy = &debris;
  block.SetHealth(0);
  EXPECT_EQ(block.Health(), 0);
  EXPECT_TRUE(block.IsDestroyed());
  // The debris has to hang on the cell before the block is freed, or it would go with its parent.
  EXPECT_EQ(debris.Parent(), &cell);
  EXPECT_TRUE(debris.ActiveSelf());
  // Until this frame the broken block still exists and can be asked for its health.
  w.Frames(1);
  EXPECT_EQ(cell.FindChildOfType<DestroyableBlock>(), nullptr);
  EXPECT_NE(cell.Find("Debris"), nullptr);
}

}  // namespace
}  // namespace velvoria::testing
