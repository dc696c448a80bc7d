// GameBoard geometry: cell centres, the grid's bounds, the six neighbours of even and odd columns in
// their fixed order, and the centring of the board.

#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

class GameBoardGeometryTest : public BoardTest {
 protected:
  GameBoard& Board() {
    return BuildBoard(w_, MakeLevel({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". X W K ."}));
  }
  BoardWorld w_;
};

std::vector<CellPosition> Positions(const std::array<CellPosition, 6>& array) {
  return {array.begin(), array.end()};
}

// The grid's geometry needs no world: a plain value with the cell size of the board's sprite.
TEST(BoardGridTest, CellCentresStepAcrossAndOddColumnsSitHalfACellHigher) {
  const BoardGrid grid(5, 5, kCellWidth, 1.0f);
  const engine::Vec2 odd = grid.TransformToGameBoardPosition(1, 2);
  EXPECT_FLOAT_EQ(odd.x, kCellWidth * 0.75f);
  EXPECT_FLOAT_EQ(odd.y, 2.5f);
  const engine::Vec2 even = grid.TransformToGameBoardPosition(4, 0);
  EXPECT_FLOAT_EQ(even.x, kCellWidth * 3.0f);
  EXPECT_FLOAT_EQ(even.y, 0.0f);
  // The cells' extent: half a cell below row 0, and the odd columns' top half a cell above the last row.
  EXPECT_FLOAT_EQ(grid.Bottom(), -0.5f);
  EXPECT_FLOAT_EQ(grid.Top(), 5.0f);
  EXPECT_FLOAT_EQ(BoardGrid(1, 5, kCellWidth, 1.0f).Top(), 4.5f);
}

TEST(BoardGridTest, BoundsAndEmptyPlaces) {
  const BoardGrid grid(5, 4, kCellWidth, 1.0f);
  EXPECT_TRUE(grid.IsCordinateInMatrix(0, 0));
  EXPECT_TRUE(grid.IsCordinateInMatrix(4, 3));
  EXPECT_FALSE(grid.IsCordinateInMatrix(5, 0));
  EXPECT_FALSE(grid.IsCordinateInMatrix(0, 4));
  EXPECT_FALSE(grid.IsCordinateInMatrix(-1, 2));
  EXPECT_EQ(grid.CellAt(2, 2), nullptr);  // nothing placed yet
  EXPECT_EQ(grid.CellAt(9, 9), nullptr);
  EXPECT_TRUE(BoardGrid().Empty());
}

TEST(BoardGridTest, NeighboursOfAnEvenAndAnOddColumn) {
  EXPECT_EQ(Positions(BoardGrid::GetAllNeighborsPosition(2, 3)),
            (std::vector<CellPosition>{{1, 3}, {3, 3}, {2, 2}, {2, 4}, {3, 2}, {1, 2}}));
  EXPECT_EQ(Positions(BoardGrid::GetAllNeighborsPosition(3, 3)),
            (std::vector<CellPosition>{{2, 3}, {4, 3}, {3, 2}, {3, 4}, {4, 4}, {2, 4}}));
  // Positions outside the grid are listed too; the callers filter them.
  EXPECT_EQ(BoardGrid::GetAllNeighborsPosition(0, 0)[0], (CellPosition{-1, 0}));
}

TEST_F(GameBoardGeometryTest, TheBoardsGridHasTheSpritesCellSize) {
  GameBoard& board = Board();
  ASSERT_TRUE(board.IsBuilt());
  EXPECT_FLOAT_EQ(board.Grid().CellHeight(), 1.0f);
  EXPECT_FLOAT_EQ(board.Grid().CellWidth(), kCellWidth);
  EXPECT_FLOAT_EQ(board.BorderCellHeight(), 1.035f);
  EXPECT_EQ(board.CellAt(1, 2)->LocalPosition(), board.TransformToGameBoardPosition(1, 2));
}

TEST_F(GameBoardGeometryTest, GridBoundsAndGlobalPositions) {
  GameBoard& board = Board();
  EXPECT_TRUE(board.IsCordinateInMatrix(0, 0));
  EXPECT_TRUE(board.IsCordinateInMatrix(4, 4));
  EXPECT_FALSE(board.IsCordinateInMatrix(5, 0));
  EXPECT_FALSE(board.IsCordinateInMatrix(0, 5));
  EXPECT_FALSE(board.IsCordinateInMatrix(-1, 2));
  EXPECT_EQ(board.GetCellGlobalPosition(7, 1), (engine::Vec2{0.0f, 0.0f}));
  EXPECT_EQ(board.GetCellGlobalPosition(3, 1), board.CellAt(3, 1)->WorldPosition());
}

TEST_F(GameBoardGeometryTest, NeighbourCellsStayInsideTheGridInTheSameOrder) {
  GameBoard& board = Board();
  // Of the corner's (0, 0) six positions only (1, 0) and (0, 1) are cells.
  EXPECT_EQ(board.GetAllNeighbors(*board.CellAt(0, 0)),
            (std::vector<HexaCell*>{board.CellAt(1, 0), board.CellAt(0, 1)}));
  // (2, 1) has every neighbour in the grid; those of row 0 are a permanent block, glass and a chain,
  // and only the block cannot hold an item.
  const auto all = board.GetAllNeighbors(*board.CellAt(2, 1));
  EXPECT_EQ(all.size(), 6u);
  const auto holders = board.GetNeighborsItemHolders(*board.CellAt(2, 1));
  EXPECT_EQ(holders, (std::vector<HexaCell*>{board.CellAt(1, 1), board.CellAt(3, 1), board.CellAt(2, 0),
                                             board.CellAt(2, 2), board.CellAt(3, 0)}));
}

TEST_F(GameBoardGeometryTest, TheBoardIsCentredOnItsParent) {
  GameBoard& board = Board();
  const float left = board.GetCellGlobalPosition(0, 0).x;
  const float right = board.GetCellGlobalPosition(4, 0).x;
  EXPECT_NEAR(left + right, 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(board.LocalPosition().y, 2.5f * 0.25f - 5.0f * 0.5f);
}

}  // namespace
}  // namespace velvoria::testing
