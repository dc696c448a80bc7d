// OpenCloseCell: a change plays its frames over animationTime and stays on the last one; setting the
// state it already has does nothing.

#include "game/model/blockers/OpenCloseCell.h"

#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

class BoardOpenCloseCellTest : public BoardTest {
 protected:
  OpenCloseCell& Make() {
    auto& iris = w_.Root().AddChild<OpenCloseCell>();
    iris.openAnimationSprites = {"closed", "half", "open"};
    iris.closeAnimationSprites = {"open", "half", "closed"};
    iris.ShowState();
    return iris;
  }
  BoardWorld w_;
};

TEST_F(BoardOpenCloseCellTest, ClosingPlaysTheCloseFramesAndEndsClosed) {
  OpenCloseCell& iris = Make();
  EXPECT_TRUE(iris.IsOpen());
  EXPECT_EQ(iris.sprRenderer->sprite, "open");
  iris.SetIsOpen(false);
  EXPECT_FALSE(iris.IsOpen());
  EXPECT_EQ(iris.sprRenderer->sprite, "open");
  w_.Seconds(0.12);
  EXPECT_EQ(iris.sprRenderer->sprite, "half");
  w_.Seconds(0.3);
  EXPECT_EQ(iris.sprRenderer->sprite, "closed");
  iris.SetIsOpen(true);
  w_.Seconds(0.5);
  EXPECT_EQ(iris.sprRenderer->sprite, "open");
}

TEST_F(BoardOpenCloseCellTest, TheStateItHasChangesNothing) {
  OpenCloseCell& iris = Make();
  iris.sprRenderer->sprite = "marker";
  iris.SetIsOpen(true);
  w_.Seconds(0.5);
  EXPECT_EQ(iris.sprRenderer->sprite, "marker");
}

}  // namespace
}  // namespace velvoria::testing
