// GameBoard borders: a frame piece on each side of a playable cell that faces the outside, a hole or
// a generator, placed and turned for its side; holes and generators get none.

#include <gtest/gtest.h>

#include <algorithm>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

int BorderCount(const HexaCell& cell) {
  int count = 0;
  for (std::size_t i = 0; i < cell.ChildCount(); ++i) count += cell.Child(i).Name() == "Border";
  return count;
}

class GameBoardBordersTest : public BoardTest {
 protected:
  // Columns 0..2; row 3 generators, a hole at (1, 1).
  GameBoard& Board() { return BuildBoard(w_, MakeLevel({"G G G", ". . .", ". - .", ". . ."})); }
  BoardWorld w_;
};

TEST_F(GameBoardBordersTest, SidesFacingTheOutsideHolesAndGeneratorsAreFramed) {
  GameBoard& board = Board();
  struct Case {
    int x, y;
    bool top, topRight, bottomRight, bottom, bottomLeft, topLeft;
  };
  const Case cases[] = {
      // The bottom row's cells are framed below.
      {0, 0, false, false, true, true, true, true},
      {1, 0, true, false, false, true, false, false},  // above it is the hole
      {2, 0, false, true, true, true, true, false},
      // Above the hole, under the generators.
      {1, 2, true, true, false, true, false, true},
      // Beside the hole.
      {0, 1, false, true, false, false, true, true},
      {2, 1, false, true, true, false, false, true},
  };
  for (const Case& c : cases) {
    const HexaCell& cell = *board.CellAt(c.x, c.y);
    EXPECT_EQ(board.IsBorderTopNeeded(cell), c.top) << c.x << "," << c.y;
    EXPECT_EQ(board.IsBorderTopRightNeeded(cell), c.topRight) << c.x << "," << c.y;
    EXPECT_EQ(board.IsBorderBottomRightNeeded(cell), c.bottomRight) << c.x << "," << c.y;
    EXPECT_EQ(board.IsBorderBottomNeeded(cell), c.bottom) << c.x << "," << c.y;
    EXPECT_EQ(board.IsBorderBottomLeftNeeded(cell), c.bottomLeft) << c.x << "," << c.y;
    EXPECT_EQ(board.IsBorderTopLeftNeeded(cell), c.topLeft) << c.x << "," << c.y;
    const int expected = c.top + c.topRight + c.bottomRight + c.bottom + c.bottomLeft + c.topLeft;
    EXPECT_EQ(BorderCount(cell), expected) << c.x << "," << c.y;
  }
}

TEST_F(GameBoardBordersTest, HolesAndGeneratorsGetNoBorder) {
  GameBoard& board = Board();
  EXPECT_EQ(BorderCount(*board.CellAt(1, 1)), 0);
  for (int x = 0; x < 3; ++x) EXPECT_EQ(BorderCount(*board.CellAt(x, 3)), 0);
}

TEST_F(GameBoardBordersTest, PiecesSitOnTheirSideTurnedClockwise) {
  GameBoard& board = Board();
  const HexaCell& corner = *board.CellAt(0, 0);
  std::vector<std::pair<engine::Vec2, float>> pieces;
  for (std::size_t i = 0; i < corner.ChildCount(); ++i) {
    const engine::Node& child = corner.Child(i);
    if (child.Name() == "Border") pieces.emplace_back(child.LocalPosition(), child.LocalRotation());
  }
  // Made in side order: bottom-right, bottom, bottom-left, top-left.
  ASSERT_EQ(pieces.size(), 4u);
  const float w = board.BorderCellWidth() * 3.0f * 0.125f;
  const float h = board.BorderCellHeight();
  EXPECT_EQ(pieces[0].first, (engine::Vec2{w, h * -0.25f}));
  EXPECT_FLOAT_EQ(pieces[0].second, -120.0f);
  EXPECT_EQ(pieces[1].first, (engine::Vec2{0.0f, h * -0.5f}));
  EXPECT_FLOAT_EQ(pieces[1].second, -180.0f);
  EXPECT_EQ(pieces[2].first, (engine::Vec2{-w, h * -0.25f}));
  EXPECT_FLOAT_EQ(pieces[2].second, -240.0f);
  EXPECT_EQ(pieces[3].first, (engine::Vec2{-w, h * 0.25f}));
  EXPECT_FLOAT_EQ(pieces[3].second, -300.0f);
}

}  // namespace
}  // namespace velvoria::testing
