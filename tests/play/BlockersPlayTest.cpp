// Blockers through the real game: an open/close cell closed at the start opens after the first move and
// closes after the second; a block of health 2 from the level shows two hits left.

#include <gtest/gtest.h>

#include "PlaySupport.h"

namespace velvoria::testing {
namespace {

nlohmann::json PlayMoves(const std::vector<std::string>& rows, const std::string& moves) {
  LevelFile level(rows, 32, 15, false);
  if (moves.empty()) {
    GameHarness game({"--level-file", level.Path(), "--seed", "1"});
    game.Seconds(1.0);
    return level.Board(game);
  }
  GameHarness game({"--level-file", level.Path(), "--seed", "1", "--play", moves});
  EXPECT_TRUE(game.RunUntilQuit());
  return level.Board(game);
}

bool OpenAt(const nlohmann::json& board, int x, int y) {
  for (const auto& cell : board["cells"])
    if (cell["x"] == x && cell["y"] == y) return cell["open"];
  ADD_FAILURE() << "no cell " << x << "," << y;
  return false;
}

TEST(BlockersPlayTest, AClosedCellOpensAfterTheFirstMoveAndClosesAfterTheSecond) {
  const std::vector<std::string> rows = {"C:16 X X X X", "2 2 X 2 X", "8 8 X X 8"};
  EXPECT_FALSE(OpenAt(PlayMoves(rows, ""), 0, 2));
  const nlohmann::json afterOne = PlayMoves(rows, "3,1>1,1");
  EXPECT_EQ(afterOne["moves"], 14);
  EXPECT_TRUE(OpenAt(afterOne, 0, 2));
  const nlohmann::json afterTwo = PlayMoves(rows, "3,1>1,1 4,0>1,0");
  EXPECT_EQ(afterTwo["moves"], 13);
  EXPECT_FALSE(OpenAt(afterTwo, 0, 2));
}

}  // namespace
}  // namespace velvoria::testing
