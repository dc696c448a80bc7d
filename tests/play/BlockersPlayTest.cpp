// Blockers through the real game: an open/close cell closed at the start opens after the first move and
// closes after the second; a block of health 2 from the level shows two hits left.

#include <gtest/gtest.h>

#include "PlaySupport.h"
#include "game/board/GameBoard.h"

namespace velvoria::testing {
namespace {

nlohmann::json PlayMoves(const std::vector<std::string>& rows, const std::string& moves) {
  LevelFile level(rows, 32, 15, false);
  if (moves.empty()) {
    GameHarness game({"--level-file", level.Path(), "--seed", "1"});
    EXPECT_TRUE(game.UntilPlayable());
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

namespace velvoria::testing {
namespace {

// Pictures at 1080 x 1920 for a reader to judge (written to the test output folder): one shipped level
// per blocker kind at rest, and a cleared substrate and a freed bee on their way to the mission display.
TEST(BlockersLookTest, BlockerLevelsAtRestAndFlightsMidWay) {
  fs::create_directories(PLAY_TEST_OUTPUT);
  const std::pair<int, const char*> levels[] = {{8, "substrates"}, {9, "glass"},      {11, "bees"},
                                                {12, "blocks"},    {13, "items"},     {14, "open-close"},
                                                {15, "chains"},    {16, "drag-items"}};
  // Each picture shows the game drawn over the whole canvas (the board, its panels and the backdrop);
  // only the pictures are painted, the frames before play as drawn ones do.
  const engine::Rect canvas{{-540.0f, -960.0f}, {540.0f, 960.0f}};
  const auto picture = [&](GameHarness& game, const std::string& name) {
    const fs::path file = fs::path(PLAY_TEST_OUTPUT) / (name + ".png");
    ASSERT_TRUE(game.Screenshot(file)) << name;
    const GameHarness::PictureArea drawn = game.ReadPicture(file, canvas);
    EXPECT_TRUE(drawn.read) << name;
    EXPECT_GE(drawn.colours, 24) << name;
  };
  for (const auto& [number, name] : levels) {
    GameHarness game({"--level", std::to_string(number), "--seed", "3", "--window", "1080x1920"});
    game.GetEngine().SetFramesDrawn(false);
    EXPECT_TRUE(game.UntilPlayable());
    picture(game, "level-" + std::string(name));
  }
  // A bomb dropped between a substrate and a bee cage of health 1: both go at once and fly off.
  const std::string header = "Star1 100\nStar2 200\nStar3 300\nMission NONE\nMissionInfo none\n";
  LevelFile level({"X U1:2 X X", "8 8 H1 8B", "X X X X"}, 32, 15, false, true, header);
  GameHarness game({"--level-file", level.Path(), "--seed", "1", "--window", "1080x1920"});
  game.GetEngine().SetFramesDrawn(false);
  ASSERT_TRUE(game.UntilPlayable());
  GameBoard* board = GameBoard::Instance;
  ASSERT_NE(board, nullptr);
  game.Drag(board->GetCellGlobalPosition(3, 1), board->GetCellGlobalPosition(1, 1) - board->ItemDragShift());
  game.Seconds(0.7);
  EXPECT_EQ(board->CellAt(1, 2)->Type(), CellType::SIMPLE);
  EXPECT_EQ(board->CellAt(2, 1)->Type(), CellType::SIMPLE);
  picture(game, "flights");
}

}  // namespace
}  // namespace velvoria::testing
