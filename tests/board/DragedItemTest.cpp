// DragedItem: the glow circling its six points, the smooth moves, the sink into a drag target and the
// delayed removal.

#include "game/model/DragedItem.h"

#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

// Makes drag items under a plain "Board" node and moves time on by frames or seconds to watch
// their glow, moves and removal. The GameBoard here only supplies templates, so SetUp must fill it
// before Make is called.
class BoardDragedItemTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    SetUpBoardTemplates(templates_);
  }
  DragedItem& Make() { return templates_.DragedItem(board_); }

  // Declared before board_, whose initialiser already calls w_.Root(); members are initialised in
  // declaration order.
  BoardWorld w_;
  engine::Node& board_ = w_.Root().AddChild<engine::Node>("Board");
  GameBoard templates_;
};

TEST_F(BoardDragedItemTest, TheGlowGoesRoundTheSixPointsInOrder) {
  DragedItem& dragItem = Make();
  dragItem.effectSpeed = 100.0f;  // reaches a point every frame
  std::vector<int> order;
  for (int i = 0; i < 8; ++i) {
    // Read before the frame runs, so the list starts with the initial target 0 and wraps after 5.
    order.push_back(dragItem.EffectTarget());
    w_.Frames(1);
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1}));
  // The eighth frame headed for index 1, which is effectPoint2 because the point names count from
  // 1.
  EXPECT_EQ(dragItem.effect->LocalPosition(), dragItem.effectPoint2);
}

TEST_F(BoardDragedItemTest, MoveToPointArrivesAfterTheMovingTime) {
  DragedItem& dragItem = Make();
  dragItem.MoveToPoint({0.0f, -2.0f}, 0.17f);
  w_.Seconds(0.1);
  EXPECT_GT(dragItem.LocalPosition().y, -2.0f);
  // 0.1 s was short of 0.17 s; 0.2 s is past it, and the exact comparison needs the move to end on
  // the target itself.
  w_.Seconds(0.1);
  EXPECT_EQ(dragItem.LocalPosition(), (engine::Vec2{0.0f, -2.0f}));
}

TEST_F(BoardDragedItemTest, SinkingIntoATargetGoesUnderTheStoneShrinksAndEnds) {
  DragedItem& dragItem = Make();
  dragItem.MoveToDragTarget({1.0f, 0.0f}, 0.2f);
  EXPECT_EQ(dragItem.sprRndTop->sortingOrder, -1);
  w_.Seconds(0.3);
  EXPECT_EQ(dragItem.LocalPosition(), (engine::Vec2{1.0f, 0.0f}));
  EXPECT_LT(dragItem.LocalScale().x, 0.7f);  // the shrink compounds frame by frame
  EXPECT_FALSE(dragItem.IsDestroyed());
  w_.Seconds(5.0);
  // The parent is asked, because the reference may no longer point to a live item once it is
  // removed.
  EXPECT_EQ(board_.FindChildOfType<DragedItem>(), nullptr);
}

TEST_F(BoardDragedItemTest, DestroyDragItemNowOrLater) {
  DragedItem& now = Make();
  now.DestroyDragItem(0.0f);
  // No frame has run since the call, so a zero delay must mark the item destroyed at once.
  EXPECT_TRUE(now.IsDestroyed());

  DragedItem& later = Make();
  later.DestroyDragItem(0.5f);
  w_.Seconds(0.45);
  EXPECT_FALSE(later.IsDestroyed());
  w_.Seconds(0.1);
  EXPECT_EQ(board_.FindChildOfType<DragedItem>(), nullptr);
}

}  // namespace
}  // namespace velvoria::testing
