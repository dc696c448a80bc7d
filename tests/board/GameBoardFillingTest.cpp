// GameBoard filling: stones fall one cell per step of moveTime, through holes, diagonally right before
// left, and new stones enter from the generators, one per generator and step.

#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

class GameBoardFillingTest : public BoardTest {
 protected:
  // The number of the stone in (x, y), 0 when the cell is empty.
  int NumberAt(const GameBoard& board, int x, int y) const {
    const HexaCell* cell = board.CellAt(x, y);
    return cell && cell->Item ? cell->Item->Number() : 0;
  }
  // One more step of the fill.
  void Step(const GameBoard& board) { w_.Seconds(board.MoveTime() + 0.01); }

  BoardWorld w_;
};

TEST_F(GameBoardFillingTest, AColumnOfThreeStonesFallsOneCellPerStepAndLandsTogether) {
  GameBoard& board = BuildBoard(w_, MakeLevel(WithSpareMove({"4", "2", "1", ".", "."})));
  // The first step runs as the board starts filling.
  EXPECT_EQ(NumberAt(board, 0, 3), 4);
  EXPECT_EQ(NumberAt(board, 0, 2), 2);
  EXPECT_EQ(NumberAt(board, 0, 1), 1);
  EXPECT_EQ(NumberAt(board, 0, 0), 0);
  Step(board);
  EXPECT_EQ(NumberAt(board, 0, 2), 4);
  EXPECT_EQ(NumberAt(board, 0, 0), 1);
  for (int y = 0; y < 3; ++y) EXPECT_TRUE(board.CellAt(0, y)->Item->IsFallingDown);
  // The third step moves nothing: all three land in it.
  Step(board);
  for (int y = 0; y < 3; ++y) EXPECT_FALSE(board.CellAt(0, y)->Item->IsFallingDown) << y;
  EXPECT_EQ(board.State(), GameState::START_FILLING);
  Step(board);
  EXPECT_EQ(board.State(), GameState::IDLE);
  // Each stone sits at its cell's centre.
  for (int y = 0; y < 3; ++y)
    EXPECT_EQ(board.CellAt(0, y)->Item->LocalPosition(), board.TransformToGameBoardPosition(0, y));
}

TEST_F(GameBoardFillingTest, AStoneFallsThroughAHoleIntoTheCellBeyondIt) {
  GameBoard& board = BuildBoard(w_, MakeLevel({"4", "-", "."}));
  EXPECT_EQ(NumberAt(board, 0, 1), 4);  // in the hole after one step
  Step(board);
  EXPECT_EQ(NumberAt(board, 0, 0), 4);
}

TEST_F(GameBoardFillingTest, AStoneDoesNotEnterAHoleOverABlock) {
  GameBoard& board = BuildBoard(w_, MakeLevel(WithSpareMove({"4", "-", "X"})));
  w_.Seconds(0.5);
  EXPECT_EQ(NumberAt(board, 0, 2), 4);
  EXPECT_EQ(board.State(), GameState::IDLE);
}

TEST_F(GameBoardFillingTest, AStoneSlidesToItsLowerRightBeforeItsLowerLeft) {
  // The 4 in the odd column 1 stands on a 2; its lower diagonal neighbours are (0, 1) and (2, 1).
  GameBoard& board = BuildBoard(w_, MakeLevel({". 4 .", "X 2 X"}));
  w_.Seconds(0.5);
  EXPECT_EQ(NumberAt(board, 2, 1), 4);
  EXPECT_EQ(NumberAt(board, 0, 1), 0);
}

TEST_F(GameBoardFillingTest, AStoneSlidesLeftWhenItsLowerRightIsTaken) {
  GameBoard& board = BuildBoard(w_, MakeLevel({". 4 X", "X 2 X"}));
  w_.Seconds(0.5);
  EXPECT_EQ(NumberAt(board, 0, 1), 4);
}

TEST_F(GameBoardFillingTest, ASlideWaitsForTheColumnAboveToFillItsCell) {
  // (2, 1) will get the 8 falling from above it, so the 4 does not slide there; it takes (0, 1).
  GameBoard& board = BuildBoard(w_, MakeLevel({". X 8", ". 4 .", "X 2 X"}));
  w_.Seconds(0.5);
  EXPECT_EQ(NumberAt(board, 0, 1), 4);
  EXPECT_EQ(NumberAt(board, 2, 1), 8);
}

TEST_F(GameBoardFillingTest, AGeneratorReleasesOneStonePerStepIntoTheCellBelowIt) {
  GameBoard& board = BuildBoard(w_, MakeLevel(WithSpareMove({"G", ".", ".", "."})));
  const HexaCell& below = *board.CellAt(0, 2);
  ASSERT_NE(below.Item, nullptr);
  EXPECT_TRUE(below.Item->IsMoving());
  EXPECT_EQ(below.Item->MoveTargetPoint(), board.TransformToGameBoardPosition(0, 2));
  auto stones = [&] {
    int n = 0;
    for (int y = 0; y < 3; ++y) n += NumberAt(board, 0, y) > 0;
    return n;
  };
  EXPECT_EQ(stones(), 1);
  Step(board);
  EXPECT_EQ(stones(), 2);
  Step(board);
  EXPECT_EQ(stones(), 3);
  w_.Seconds(0.5);
  EXPECT_EQ(stones(), 3);
  EXPECT_EQ(board.State(), GameState::IDLE);
  for (int y = 0; y < 3; ++y)
    EXPECT_NE(std::find(board.InitialNumbers().begin(), board.InitialNumbers().end(), NumberAt(board, 0, y)),
              board.InitialNumbers().end());
}

TEST_F(GameBoardFillingTest, ANewStoneShowsOnlyBelowTheBoardsTopEdgeUntilItLands) {
  GameBoard& board = BuildBoard(w_, MakeLevel(WithSpareMove({"G", ".", "."})));
  const Item& entering = *board.CellAt(0, 1)->Item;
  ASSERT_TRUE(entering.clip.has_value());
  // The top edge of the cell it falls into, where the board's frame runs.
  EXPECT_NEAR(entering.clip->max.y, board.GetCellGlobalPosition(0, 1).y + 0.5f, 1e-5f);
  EXPECT_GT(entering.WorldPosition().y, entering.clip->max.y);
  w_.Seconds(0.5);
  ASSERT_EQ(board.State(), GameState::IDLE);
  for (int y = 0; y < 2; ++y) EXPECT_FALSE(board.CellAt(0, y)->Item->clip.has_value()) << y;
}

TEST_F(GameBoardFillingTest, AGeneratorAlsoFillsItsLowerLeftNeighbourFirst) {
  // The generator in column 2 cannot drop straight (a block), so its pass fills (1, 1), not (3, 1).
  GameBoard& board = BuildBoard(w_, MakeLevel({"- - G - -", "- . X . -", "- X X X -"}));
  EXPECT_NE(NumberAt(board, 1, 1), 0);
  EXPECT_EQ(NumberAt(board, 3, 1), 0);
}

}  // namespace
}  // namespace velvoria::testing
