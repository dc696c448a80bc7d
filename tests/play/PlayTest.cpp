// Whole-game play: small boards played headless through the real game, moves given as a player gives
// them (--play, or a drag held over the board), and the outcome read from the board. The boards use
// permanent blocks (X) where a gap would let stones slide before the move.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "PlaySupport.h"
#include "game/board/GameBoard.h"
#include "game/model/LevelCodec.h"
#include "game/scenes/Scenes.h"
#include "support/GameHarness.h"

namespace velvoria::testing {
namespace {

struct PlayCase {
  const char* name;
  std::vector<std::string> rows;
  int maxNumber;
  const char* moves;
  int score;
  int movesUsed;
  std::vector<int> numbersLeft;
};

class PlayScenarioTest : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PlayScenarioTest, PlaysToTheExpectedScoreAndBoard) {
  const PlayCase& c = GetParam();
  LevelFile level(c.rows, c.maxNumber);
  GameHarness game({"--level-file", level.Path(), "--seed", "5", "--play", c.moves});
  ASSERT_TRUE(game.RunUntilQuit());
  nlohmann::json board = level.Board(game);
  EXPECT_EQ(board["state"], "IDLE");
  EXPECT_EQ(board["score"], c.score);
  EXPECT_EQ(board["moves"], 15 - c.movesUsed);
  EXPECT_EQ(NumbersOf(board), c.numbersLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, PlayScenarioTest,
    ::testing::Values(
        // A 4 dropped on a 4 with one more 4 beside it: one stone absorbed, 50 points, an 8.
        PlayCase{"ThreeFoursMakeAnEight", {"4 4 X 4"}, 32, "3,0>0,0", 50, 1, {8}},
        // Two 4s absorbed in step 1 (100), then the 8 takes the 8 below it in step 2 (100).
        PlayCase{"TheDoubledStoneMergesOn", {"X X X 4", "4 4 4 X", "X 8 X X"}, 32, "3,2>1,1", 200, 1, {16}},
        // At MaxNumber 32 the 64 has nothing to take: it bursts, scoring (2 + 1) x 50 on top of 50.
        PlayCase{"ThreeThirtyTwosBurstAtTheTop", {"X X X 32", "32 32 X X"}, 32, "3,1>0,0", 200, 1, {}},
        // Five equal neighbours all fly in at once and make a colour bomb, which carries no number.
        PlayCase{"FiveEqualNeighbours", {"4 4 4 X", "4 4 4 X", "X 2 X 4"}, 16, "3,0>1,1", 250, 1, {0, 2}},
        // Refused drops cost nothing: a lone target, a target whose only equal neighbour is the dragged
        // stone's own cell, and a target of another number.
        PlayCase{"LoneTargetRefused", {"4 X X 4"}, 32, "3,0>0,0", 0, 0, {4, 4}},
        PlayCase{"OwnCellDoesNotCount", {"4 4 X X"}, 32, "1,0>0,0", 0, 0, {4, 4}},
        PlayCase{"OtherNumberRefused", {"8 8 X 4"}, 32, "3,0>0,0", 0, 0, {4, 8, 8}},
        // Two moves, one after the other once the board is idle again.
        PlayCase{"TwoMovesInARow", {"2 2 X 2 X 4 4 X 4"}, 32, "3,0>0,0 8,0>5,0", 100, 2, {4, 8}}),
    [](const auto& info) { return std::string(info.param.name); });

// Press on a stone and hold it over a target, without letting go.
GameBoard& HoldOver(GameHarness& game, int fromX, int fromY, int toX, int toY) {
  GameBoard* board = GameBoard::Instance;
  EXPECT_NE(board, nullptr);
  const engine::Vec2 from = board->GetCellGlobalPosition(fromX, fromY);
  const engine::Vec2 to = board->GetCellGlobalPosition(toX, toY) - board->ItemDragShift();
  game.Press(from);
  game.Frames(1);
  for (int i = 1; i <= 6; ++i) {
    game.Move(engine::Vec2::Lerp(from, to, float(i) / 6.0f));
    game.Frames(1);
  }
  return *board;
}

TEST(PlayDragTest, TheHeldStoneShowsItsGroupAndTheChainItWouldTake) {
  // A 2 held over the 2 at (1, 1), which has a 2, a 4 and an 8 beside it and a 32 without a 16.
  LevelFile level({"X 32 X X", "2 2 4 X", "X 8 X 2"});
  GameHarness game({"--level-file", level.Path(), "--seed", "1"});
  ASSERT_TRUE(game.UntilPlayable());
  GameBoard& board = HoldOver(game, 3, 0, 1, 1);
  EXPECT_EQ(board.State(), GameState::DRAG_ITEM);
  for (auto [x, y] : {std::pair{1, 1}, {0, 1}, {2, 1}, {1, 0}})
    EXPECT_TRUE(board.CellAt(x, y)->IsHighlighted()) << x << "," << y;
  EXPECT_FALSE(board.CellAt(1, 2)->IsHighlighted());  // the 32: no 16 leads to it
  EXPECT_FALSE(board.CellAt(3, 0)->IsHighlighted());  // the dragged stone's own cell
  // The stone follows the finger, drawn above it.
  const Item* held = board.CellAt(3, 0)->Item;
  ASSERT_NE(held, nullptr);
  EXPECT_NEAR(held->WorldPosition().x, board.GetCellGlobalPosition(1, 1).x, 1e-3);
  EXPECT_NEAR(held->WorldPosition().y, board.GetCellGlobalPosition(1, 1).y, 1e-3);
  fs::create_directories(PLAY_TEST_OUTPUT);
  ASSERT_TRUE(game.Screenshot(fs::path(PLAY_TEST_OUTPUT) / "mid-drag.png"));
}

TEST(PlayDragTest, AThirtyTwoJoinsThePreviewWhenASixteenLeadsToIt) {
  LevelFile level({"X 32 16 X", "2 2 4 X", "X 8 X 2"});
  GameHarness game({"--level-file", level.Path(), "--seed", "1"});
  ASSERT_TRUE(game.UntilPlayable());
  GameBoard& board = HoldOver(game, 3, 0, 1, 1);
  EXPECT_TRUE(board.CellAt(2, 2)->IsHighlighted());
  EXPECT_TRUE(board.CellAt(1, 2)->IsHighlighted());
}

TEST(PlayDragTest, LiftingTheStoneOutOfTheBandDropsItWhereItIs) {
  LevelFile level({"4 4 X 4"});
  GameHarness game({"--level-file", level.Path(), "--seed", "1"});
  ASSERT_TRUE(game.UntilPlayable());
  GameBoard& board = HoldOver(game, 3, 0, 3, 0);
  ASSERT_EQ(board.State(), GameState::DRAG_ITEM);
  game.Move(board.GetCellGlobalPosition(3, 0) + engine::Vec2{0.0f, 5.0f});
  game.Frames(1);
  EXPECT_EQ(board.State(), GameState::MOVE_FAILED);
  game.Seconds(0.5);
  EXPECT_EQ(board.State(), GameState::IDLE);
  const engine::Vec2 back = board.CellAt(3, 0)->Item->LocalPosition();
  EXPECT_NEAR(back.x, board.TransformToGameBoardPosition(3, 0).x, 1e-4);
  EXPECT_NEAR(back.y, board.TransformToGameBoardPosition(3, 0).y, 1e-4);
}

TEST(PlayDragTest, EveryTopRowStoneCanBeDraggedAndLiftingItAboveTheBoardDropsIt) {
  // The 32 in the top row of an odd column, the highest cell of the board, onto a pair of 32s.
  const std::vector<std::string> rows = {"X X X 32", "X X X X", "X X X X", "32 32 X X"};
  {
    LevelFile level(rows, 32, 15, false);
    GameHarness game({"--level-file", level.Path(), "--seed", "1", "--play", "3,3>0,0"});
    ASSERT_TRUE(game.RunUntilQuit());
    EXPECT_EQ(level.Board(game)["moves"], 14);
    EXPECT_EQ(level.Board(game)["score"], 200);
  }
  LevelFile level(rows, 32, 15, false);
  GameHarness game({"--level-file", level.Path(), "--seed", "1"});
  ASSERT_TRUE(game.UntilPlayable());
  GameBoard& board = HoldOver(game, 3, 3, 3, 3);
  ASSERT_EQ(board.State(), GameState::DRAG_ITEM);
  const engine::Vec2 top = board.GetCellGlobalPosition(3, 3) - board.ItemDragShift();
  game.Move(top + engine::Vec2{0.0f, 0.6f});  // still over the board's frame
  game.Frames(1);
  EXPECT_EQ(board.State(), GameState::DRAG_ITEM);
  game.Move(top + engine::Vec2{0.0f, 1.3f});  // above it
  game.Frames(1);
  EXPECT_EQ(board.State(), GameState::MOVE_FAILED);
}

TEST(PlayDragTest, TheMoveIsCountedOnceAfterItsLastMergeStep) {
  LevelFile level({"X X X 4", "4 4 4 X", "X 8 X X"});
  GameHarness game({"--level-file", level.Path(), "--seed", "1"});
  ASSERT_TRUE(game.UntilPlayable());
  GameBoard& board = HoldOver(game, 3, 2, 1, 1);
  game.Release(board.GetCellGlobalPosition(1, 1) - board.ItemDragShift());
  game.Frames(1);
  ASSERT_EQ(board.State(), GameState::MERGING);
  int mergingFrames = 0;
  while (board.State() == GameState::MERGING && mergingFrames < 600) {
    EXPECT_EQ(board.Moves(), 15);
    game.Frames(1);
    ++mergingFrames;
  }
  // Two steps of baseTime and the closing wait: the move resolves over about half a second.
  EXPECT_GT(mergingFrames, 25);
  EXPECT_EQ(board.Moves(), 14);
  ASSERT_TRUE(game.UntilPlayable());
  EXPECT_EQ(board.Moves(), 14);
  EXPECT_EQ(board.Score(), 200);
}

TEST(PlayReplayTest, TheSameSeedAndMovesGiveTheSameBoard) {
  auto play = [] {
    GameHarness game({"--level", "6", "--seed", "7", "--play", "0,1>5,0"});
    EXPECT_TRUE(game.RunUntilQuit());
    return DumpActiveScene(game.GetEngine()).value_or("");
  };
  const std::string first = play();
  EXPECT_NE(first.find("\"score\": 250"), std::string::npos) << first.substr(0, 80);
  EXPECT_EQ(play(), first);
}

}  // namespace
}  // namespace velvoria::testing
