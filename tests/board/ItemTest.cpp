// Item: looks by type and number, type changes and their decorations, the raised look, moves on the
// fixed step, merges, removal, the collect flight, the hint shake, the landing bounce and recycling.

#include "game/model/Item.h"

#include <gtest/gtest.h>

#include <cmath>

#include "BoardTestSupport.h"
#include "game/model/ItemTrail.h"
#include "game/model/LineDestroyer.h"
#include "game/model/MergChainEffect.h"

namespace velvoria::testing {
namespace {

// Drives one item at a time on a small scene and checks what it shows, where it goes and what it
// reports. Each test takes its items from the pool onto the board node, with a recorder standing
// in for the board, so collected numbers and quest counts can be read back as plain lists. Time
// advances in two ways: some tests call FixedUpdate by hand to count exact move steps, others run
// the whole world by frames or seconds so that delays, flights and returns to the pool play out.
// The world must exist before the pool and board node, which are references into its tree.
class BoardItemTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    RegisterBoardPools(pool_);
  }

  // The number is set before the type because some types overrule it: Take(8, COLOR_BOMB) ends
  // with number 0. The recorder is attached on every take, so a recycled item reports to it as
  // well.
  Item& Take(int number, ItemType type = ItemType::SIMPLE) {
    Item& item = *pool_.Take<Item>(Item::kPoolName, {0, 0}, &boardNode_);
    item.board = &recorder_;
    item.SetNumber(number);
    item.SetType(type);
    return item;
  }
  // Each comparison adds 0 or 1, so a result of 1 shows both that the new decoration is there and
  // that no older one was left beside it.
  int Decorations(const Item& item) const {
    return (item.lineDestroyer != nullptr) + (item.bomb != nullptr) + (item.cross != nullptr) +
           (item.color != nullptr) + (item.superDecoration != nullptr);
  }

  // Members are initialised in the order they are declared, and the two references below call
  // w_.Root(), so the world has to stay first.
  BoardWorld w_;
  engine::ObjectPool& pool_ = w_.Root().AddChild<engine::ObjectPool>();
  engine::Node& boardNode_ = w_.Root().AddChild<engine::Node>("Board");
  RecordingItemBoard recorder_;
};

TEST_F(BoardItemTest, EveryNumberUpTo128HasItsOwnStone) {
  Item& item = Take(1);
  // Doubling walks through 1, 2, 4 and so on to 128, eight looks in all, on one item, so each pass
  // also replaces the picture of the pass before.
  for (int n = 1; n <= 128; n *= 2) {
    item.SetNumber(n);
    EXPECT_EQ(item.sprRenderer->sprite, "stone_" + std::to_string(n));
  }
  // A number without a look keeps the picture it had.
  item.SetNumber(3);
  // The picture left by the last pass of the loop stays, while the number itself does change to 3.
  EXPECT_EQ(item.sprRenderer->sprite, "stone_128");
  EXPECT_EQ(item.Number(), 3);
}

TEST_F(BoardItemTest, SpecialStonesShowTheirNumberUnderTheirDecoration) {
  struct Case {
    ItemType type;
    bool line, bomb, cross;
  };
  const Case cases[] = {{ItemType::LINE_DESTROYER, true, false, false},
                        {ItemType::BOMB, false, true, false},
                        {ItemType::CROSS_DESTROYER, false, false, true}};
  for (const Case& c : cases) {
    Item& item = Take(16, c.type);
    EXPECT_EQ(item.Number(), 16) << EnumName(c.type);
    EXPECT_EQ(item.sprRenderer->sprite, "stone_16") << EnumName(c.type);
    EXPECT_EQ(item.lineDestroyer != nullptr, c.line) << EnumName(c.type);
    EXPECT_EQ(item.bomb != nullptr, c.bomb) << EnumName(c.type);
    EXPECT_EQ(item.cross != nullptr, c.cross) << EnumName(c.type);
    EXPECT_EQ(Decorations(item), 1) << EnumName(c.type);
  }
}

// A plain colour bomb drops the 8 it was given, but its combination with a bomb keeps it. Both
// draw the same base picture, so only the decoration tells them apart.
TEST_F(BoardItemTest, AColourBombHasNumberZero) {
  Item& item = Take(8, ItemType::COLOR_BOMB);
  EXPECT_EQ(item.Number(), 0);
  EXPECT_EQ(item.sprRenderer->sprite, "color_bomb");
  ASSERT_NE(item.color, nullptr);
  EXPECT_EQ(Decorations(item), 1);

  // The combinations keep their number and show their own look over the colour bomb.
  Item& combo = Take(8, ItemType::COLOR_BOMB_BOMB);
  EXPECT_EQ(combo.Number(), 8);
  EXPECT_EQ(combo.sprRenderer->sprite, "color_bomb");
  ASSERT_NE(combo.color, nullptr);
  EXPECT_EQ(combo.color->sprite, "color_bomb_bomb");
}

TEST_F(BoardItemTest, MissionItemsHaveNumberZeroAndTheirOwnLook) {
  const ItemType types[] = {ItemType::COLLECTABLE_1, ItemType::COLLECTABLE_2, ItemType::COLLECTABLE_3};
  for (int i = 0; i < 3; ++i) {
    // The 4 given here must be wiped by the type. The index ties type to picture: types[0] has to
    // show "collectable_1".
    Item& item = Take(4, types[i]);
    EXPECT_EQ(item.Number(), 0);
    EXPECT_TRUE(item.IsCollectable());
    EXPECT_EQ(item.sprRenderer->sprite, "collectable_" + std::to_string(i + 1));
  }
  EXPECT_FALSE(Take(4).IsItemCollectable());
}

// The direction is left to chance, so the test takes many items and counts what comes up. With
// even odds, one given direction would be absent from all 30 with a chance of (2/3)^30, about 5 in
// a million.
TEST_F(BoardItemTest, ALineDestroyerKeepsItsNumberAndPointsOneOfThreeWays) {
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 30; ++i) {
    Item& item = Take(8, ItemType::LINE_DESTROYER);
    EXPECT_EQ(item.Number(), 8);
    ASSERT_NE(item.lineDestroyer, nullptr);
    const auto orientation = item.LineOrientation();
    // This has to be an ASSERT and come first: the value is used below as an index into seen,
    // which has three places.
    ASSERT_TRUE(EnumFromValue<LineDestroyerOrientation>(static_cast<int>(orientation)));
    EXPECT_EQ(item.lineDestroyer->Orientation, orientation);
    EXPECT_FLOAT_EQ(item.lineDestroyer->arrowsSprRnd->LocalRotation(), LineDestroyer::AngleOf(orientation));
    ++seen[static_cast<int>(orientation)];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
}

TEST_F(BoardItemTest, TypesThatGoOffAtOnceKeepTheirStoneAndShowAMark) {
  const ItemType types[] = {ItemType::SUPER_LINE_DESTROYER, ItemType::SUPER_BOMB, ItemType::SUPER_CROSS_BOMB,
                            ItemType::MEGA_BOMB};
  const char* marks[] = {"super_line", "super_bomb", "super_cross", "mega_bomb"};
  for (int i = 0; i < 4; ++i) {
    // The item starts as a bomb so that the change of type has an old decoration to remove; the
    // count of 1 below would be 2 if the bomb stayed.
    Item& item = Take(4, ItemType::BOMB);
    item.SetType(types[i]);
    EXPECT_EQ(item.Number(), 4);
    EXPECT_EQ(item.sprRenderer->sprite, "stone_4");
    ASSERT_NE(item.superDecoration, nullptr);
    EXPECT_EQ(item.superDecoration->sprite, marks[i]);
    EXPECT_EQ(Decorations(item), 1);
  }
}

// The item is returned in the middle of a raised move with a decoration on it, so every piece of
// state that could leak into the next use is set.
TEST_F(BoardItemTest, APooledItemComesBackPlain) {
  Item& item = Take(8, ItemType::BOMB);
  item.SetMoveOverView();
  item.MoveToPoint({3, 0}, 1.0f, true);
  item.IsFallingDown = true;
  pool_.Return(item);
  w_.Frames(1);

  Item& again = *pool_.Take<Item>(Item::kPoolName, {0, 0}, &boardNode_);
  // Getting the same object back is what gives the checks below their meaning; a newly made item
  // would be plain anyway.
  ASSERT_EQ(&again, &item);
  EXPECT_EQ(again.Type(), ItemType::SIMPLE);
  EXPECT_EQ(Decorations(again), 0);
  EXPECT_FALSE(again.IsMoving());
  EXPECT_FALSE(again.IsFallingDown);
  EXPECT_FALSE(again.IsRaised());
  EXPECT_TRUE(again.sprRenderer->enabled);
  EXPECT_FLOAT_EQ(again.LocalScale().x, 1.0f);
  // The decorations it had are gone from the tree too.
  w_.Frames(1);
  EXPECT_EQ(again.Find("Bomb"), nullptr);
}

// The whole stack shifts together: stone 1 and arrows 2 at rest, stone 5 and arrows 6 when raised.
// The decoration stays one step above its stone, and a raised item passes in front of resting
// ones.
TEST_F(BoardItemTest, RaisedLookDrawsTheStoneAndItsDecorationsInFront) {
  Item& item = Take(4, ItemType::LINE_DESTROYER);
  item.SetMoveOverView();
  EXPECT_FLOAT_EQ(item.LocalScale().x, 1.1f);
  EXPECT_EQ(item.sprRenderer->sortingOrder, 5);
  EXPECT_EQ(item.lineDestroyer->arrowsSprRnd->sortingOrder, 6);
  EXPECT_TRUE(item.shadowRenderer->enabled);
  item.SetNormarView();
  EXPECT_FLOAT_EQ(item.LocalScale().x, 1.0f);
  EXPECT_EQ(item.sprRenderer->sortingOrder, 1);
  EXPECT_EQ(item.lineDestroyer->arrowsSprRnd->sortingOrder, 2);
  EXPECT_FALSE(item.shadowRenderer->enabled);

  Item& bomb = Take(4, ItemType::BOMB);
  bomb.SetMoveOverView();
  EXPECT_GT(bomb.bomb->sortingOrder, bomb.sprRenderer->sortingOrder);
  bomb.SetNormarView();
  EXPECT_GT(bomb.bomb->sortingOrder, bomb.sprRenderer->sortingOrder);
}

TEST_F(BoardItemTest, MoveToPointStepsOnTheFixedStepAndEndsOneStepAfterArriving) {
  Item& item = Take(2);
  item.MoveToPoint({1.0f, 0.0f}, 0.1f, true);  // 10 units per second: 0.2 per fixed step
  EXPECT_TRUE(item.IsRaised());
  // FixedUpdate is called directly and no world time passes, so the number of steps is exact.
  for (int step = 1; step <= 4; ++step) {
    item.FixedUpdate();
    EXPECT_NEAR(item.LocalPosition().x, 0.2f * static_cast<float>(step), 1e-5f) << "step " << step;
  }
  // Rounding may leave a sliver for one more step; never past the target, never more than that.
  int steps = 4;
  while (item.LocalPosition() != engine::Vec2{1.0f, 0.0f} && steps < 6) {
    item.FixedUpdate();
    ++steps;
    EXPECT_LE(item.LocalPosition().x, 1.0f);
  }
  EXPECT_EQ(item.LocalPosition(), (engine::Vec2{1.0f, 0.0f}));
  // Arriving and ending are separate steps: the item stands on its target but still counts as
  // moving, and stays raised, until the next FixedUpdate finds nothing left to travel.
  EXPECT_TRUE(item.IsMoving());
  item.FixedUpdate();
  EXPECT_FALSE(item.IsMoving());
  EXPECT_FALSE(item.IsRaised());
}

// Even with no distance to cover, the move is started and is only ended by a fixed step, so a
// caller sees IsMoving as true in between.
TEST_F(BoardItemTest, AMoveOfZeroLengthEndsOnTheNextStep) {
  Item& item = Take(2);
  item.MoveToPoint({0.0f, 0.0f}, 0.1f, false);
  EXPECT_TRUE(item.IsMoving());
  item.FixedUpdate();
  EXPECT_FALSE(item.IsMoving());
}

TEST_F(BoardItemTest, FinishMoveJumpsToTheTarget) {
  Item& item = Take(2);
  item.MoveToPoint({2.0f, 1.0f}, 1.0f, true);
  // No fixed step runs here, so FinishMove itself has to set the position, end the move and lower
  // the item.
  item.FinishMove();
  EXPECT_EQ(item.LocalPosition(), (engine::Vec2{2.0f, 1.0f}));
  EXPECT_FALSE(item.IsMoving());
  EXPECT_FALSE(item.IsRaised());
}

// The picture, the decoration and both reports are dealt with inside the call; only the return to
// the pool waits. The checks at 0.45 and 0.55 seconds bracket the delay of 0.5.
TEST_F(BoardItemTest, DestroyItemHidesAtOnceAndReturnsAfterTheDelay) {
  Item& item = Take(16, ItemType::LINE_DESTROYER);
  item.SetLocalPosition({1.0f, 2.0f});
  item.DestroyItem(0.5f);
  EXPECT_FALSE(item.sprRenderer->enabled);
  EXPECT_EQ(item.lineDestroyer, nullptr);
  ASSERT_EQ(recorder_.collected.size(), 1u);
  EXPECT_EQ(recorder_.collected[0].first, 16);
  EXPECT_EQ(recorder_.collected[0].second, (engine::Vec2{1.0f, 2.0f}));
  EXPECT_EQ(recorder_.quests, std::vector<int>{16});

  w_.Seconds(0.45);
  EXPECT_TRUE(item.ActiveSelf());
  EXPECT_EQ(item.Parent(), &boardNode_);
  w_.Seconds(0.1);
  EXPECT_FALSE(item.ActiveSelf());
  EXPECT_EQ(item.Parent(), &pool_);
}

// All three removals are reported as collected, but 64 is above the quest's limit and the colour
// bomb's number is 0, so 32 alone reaches the quest list.
TEST_F(BoardItemTest, OnlyTheNumbersUpTo32CountForTheQuest) {
  Take(64).DestroyItem(0.0f);
  Take(0, ItemType::COLOR_BOMB).DestroyItem(0.0f);
  Take(32).DestroyItem(0.0f);
  EXPECT_EQ(recorder_.collected.size(), 3u);
  EXPECT_EQ(recorder_.quests, std::vector<int>{32});
}

TEST_F(BoardItemTest, MergeFliesIntoTheMergeCellWithATrailThatOutlivesIt) {
  Item& item = Take(4, ItemType::BOMB);
  item.Merge({0.0f, 1.0f}, 0.17f);
  EXPECT_EQ(item.bomb, nullptr);
  ASSERT_NE(item.trail, nullptr);
  // The pointer is kept because the item clears its own when it lets the trail go, and the trail
  // is still checked after that.
  ItemTrail* trail = item.trail;
  EXPECT_EQ(trail->Parent(), &item);
  EXPECT_EQ(trail->trail->startColor, trail->color4);
  EXPECT_TRUE(item.IsMoving());
  // The merge is reported when the flight starts, not when it lands.
  EXPECT_EQ(recorder_.collected.size(), 1u);

  w_.Seconds(0.2);
  EXPECT_EQ(item.LocalPosition(), (engine::Vec2{0.0f, 1.0f}));
  EXPECT_FALSE(item.ActiveSelf());
  EXPECT_EQ(item.trail, nullptr);
  EXPECT_EQ(trail->Parent(), &boardNode_);  // let go where it was
  EXPECT_TRUE(trail->ActiveSelf());
  // The trail runs on its own lifetime, so it goes back to the pool later than the item, which was
  // already inactive after 0.2 seconds.
  w_.Seconds(0.4);
  EXPECT_FALSE(trail->ActiveSelf());
  EXPECT_EQ(trail->Parent(), &pool_);
}

// Unlike Merge, this neither moves the item nor reports it as collected. The spark is a separate
// child of the board node, tinted by the item's number, and is gone once its 0.17 seconds are
// over.
TEST_F(BoardItemTest, MergeInChainSendsASparkAndLeavesTheStone) {
  Item& item = Take(8);
  item.SetLocalPosition({2.0f, 0.0f});
  item.MergeInChain({0.0f, 0.0f}, 0.17f);
  auto* spark = boardNode_.FindChildOfType<MergChainEffect>();
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->sprRnd->color, spark->color8);
  EXPECT_FALSE(item.IsMoving());
  EXPECT_TRUE(recorder_.collected.empty());
  w_.Seconds(0.25);
  EXPECT_EQ(boardNode_.FindChildOfType<MergChainEffect>(), nullptr);
  EXPECT_EQ(item.LocalPosition(), (engine::Vec2{2.0f, 0.0f}));
}

TEST_F(BoardItemTest, TheCollectFlightReachesItsTargetAndReports) {
  std::vector<ItemType> reached;
  struct Listener {
    std::vector<ItemType>* reached;
    void OnReach(ItemType type) { reached->push_back(type); }
  } listener{&reached};
  EventManager::CollectableReachTop.Subscribe(&listener, &Listener::OnReach);

  Item& item = Take(0, ItemType::COLLECTABLE_3);
  item.SetLocalPosition({-1.0f, 0.0f});
  // DropItem takes no argument, so the end point of the flight comes from the board, here the
  // recorder.
  recorder_.target = {1.0f, 3.0f};
  item.DropItem();
  EXPECT_TRUE(item.IsDropAnimation());
  EXPECT_EQ(item.sprRenderer->sortingOrder, 21);
  // The dip is looked for after only three frames, because the flight then climbs to a target at
  // height 3.
  w_.Frames(3);
  EXPECT_LT(item.WorldPosition().y, 0.0f);  // it drops first
  w_.Seconds(4.0);
  EXPECT_EQ(reached, std::vector<ItemType>{ItemType::COLLECTABLE_3});
  EXPECT_FALSE(item.ActiveSelf());
  EXPECT_FALSE(item.IsDropAnimation());
}

TEST_F(BoardItemTest, TheHintShakeSwingsFiveTimesAndEndsUpright) {
  Item& item = Take(2);
  item.ShakeItem();
  float largest = 0.0f;
  for (int i = 0; i < 30; ++i) {
    w_.Frames(1);
    largest = std::max(largest, std::fabs(item.LocalRotation()));
  }
  EXPECT_GT(largest, 7.0f);
  // The swing may pass 8 degrees by one frame's turn: 200 / 60 is about 3.3, so the bound is about
  // 11.3.
  EXPECT_LE(largest, 8.0f + 200.0f / 60.0f);
  w_.Seconds(1.0);
  EXPECT_FLOAT_EQ(item.LocalRotation(), 0.0f);
}

// The lowest point is sampled after each frame. From a rest height of 1 the item dips 0.05 to
// 0.95, and within ten frames it is back on exactly its old position, so repeated bounces add no
// drift.
TEST_F(BoardItemTest, TheLandingBounceDipsAndComesBackToRest) {
  Item& item = Take(2);
  item.SetLocalPosition({0.0f, 1.0f});
  item.PlayStopAnimation();
  float lowest = 1.0f;
  for (int i = 0; i < 10; ++i) {
    w_.Frames(1);
    lowest = std::min(lowest, item.LocalPosition().y);
  }
  EXPECT_NEAR(lowest, 0.95f, 1e-4f);
  EXPECT_EQ(item.LocalPosition(), (engine::Vec2{0.0f, 1.0f}));
}

TEST_F(BoardItemTest, TheBounceStopsWhereItIsWhenAMoveStarts) {
  Item& item = Take(2);
  item.PlayStopAnimation();
  w_.Frames(2);
  const float y = item.LocalPosition().y;
  // Makes sure the bounce was really under way; from rest, the final check would prove nothing.
  ASSERT_LT(y, 0.0f);
  item.MoveToPoint({5.0f, 0.0f}, 100.0f, false);  // far and slow: the bounce alone would change y
  w_.Frames(5);
  // The move covers 5 units in 100 seconds, so in five frames its own share of the change in y is
  // far below the tolerance of 0.001.
  EXPECT_NEAR(item.LocalPosition().y, y, 1e-3f);
}

TEST_F(BoardItemTest, TurningALineDestroyerGoesRoundAndEndsAtAngleZero) {
  Item& item = Take(4, ItemType::LINE_DESTROYER);
  item.SetLineOrientation(LineDestroyerOrientation::DEGREES_0);
  const LineDestroyerOrientation expected[] = {LineDestroyerOrientation::DEGREES_60,
                                               LineDestroyerOrientation::DEGREES_120,
                                               LineDestroyerOrientation::DEGREES_0};
  for (auto next : expected) {
    item.RoatateLineDestroyer();
    EXPECT_EQ(item.LineOrientation(), next);
    // The orientation changes at once while the arrows turn over time, so each turn is given time
    // to finish before the next one starts.
    w_.Seconds(1.0);
    EXPECT_FALSE(item.lineDestroyer->IsRotating());
  }
  EXPECT_FLOAT_EQ(item.lineDestroyer->arrowsSprRnd->LocalRotation(), 0.0f);

  Item& plain = Take(4);
  // Without a line destroyer to turn, the call does nothing and the orientation reads as zero
  // degrees.
  plain.RoatateLineDestroyer();
  EXPECT_EQ(plain.LineOrientation(), LineDestroyerOrientation::DEGREES_0);
}

}  // namespace
}  // namespace velvoria::testing
