// ItemTrail: a fresh trail from where it stands, coloured by number (16 and unknown numbers share
// color16), fading to clear, and back to its pool after its lifetime.

#include "game/model/ItemTrail.h"

#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

// Takes trails from the pool and checks the two halves of Show: the colours chosen by number, and
// the fresh start that ends with a return to the pool. The world is declared before the pool,
// which lives in its tree.
class BoardItemTrailTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    RegisterBoardPools(pool_);
  }
  ItemTrail& Take(engine::Vec2 at) { return *pool_.Take<ItemTrail>(ItemTrail::kPoolName, at, &w_.Root()); }

  BoardWorld w_;
  engine::ObjectPool& pool_ = w_.Root().AddChild<engine::ObjectPool>();
};

TEST_F(BoardItemTrailTest, ColoursByNumberWithSixteenForTheRest) {
  struct Case {
    int number;
    // A pointer to member names the expected colour field, so it is read from the very trail under
    // test.
    engine::Color NumberColors::*color;
  };
  const Case cases[] = {{1, &NumberColors::color1},   {2, &NumberColors::color2},
                        {4, &NumberColors::color4},   {8, &NumberColors::color8},
                        {16, &NumberColors::color16}, {32, &NumberColors::color32},
                        {64, &NumberColors::color16}, {0, &NumberColors::color16}};
  for (const Case& c : cases) {
    ItemTrail& trail = Take({0, 0});
    trail.Show(c.number);
    EXPECT_EQ(trail.trail->startColor, trail.*c.color) << c.number;
    // The end colour is the start colour with alpha 0, so the trail fades without changing hue.
    EXPECT_EQ(trail.trail->endColor, (trail.*c.color).WithAlpha(0.0f)) << c.number;
  }
}

TEST_F(BoardItemTrailTest, StartsFreshWhereItIsAndGoesBackAfterItsLifetime) {
  ItemTrail& trail = Take({2, 3});
  // Leaves a stale point, which Show has to drop: one point must remain, not two.
  trail.trail->AddPosition({-5, -5});
  trail.Show(4);
  ASSERT_EQ(trail.trail->PositionCount(), 1u);
  w_.Seconds(trail.trail->time - 0.05);
  EXPECT_TRUE(trail.ActiveSelf());
  w_.Seconds(0.1);
  EXPECT_FALSE(trail.ActiveSelf());
  EXPECT_EQ(pool_.Available(ItemTrail::kPoolName), 1u);
}

}  // namespace
}  // namespace velvoria::testing
