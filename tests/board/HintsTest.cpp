// Hints and dead boards: which boards still have a move (the third stone must be free; two colour bombs
// are always a move), the hint that shakes a possible move after three idle seconds, and the reshuffle
// of a dead board.

#include <gtest/gtest.h>

#include "BoardTestSupport.h"

namespace velvoria::testing {
namespace {

class HintsTest : public BoardTest {};

TEST_F(HintsTest, ABoardHasAMoveOnlyWithAPairAndAFreeThirdStone) {
  struct Case {
    std::vector<std::string> rows;
    bool alive;
  };
  const Case cases[] = {
      {{"4 4 4"}, true},       {{"4 4 X 8"}, false},  // a pair and no third
      {{"4 4 X W:4"}, false},                         // the only third stone is under glass
      {{"4 4 W:4"}, true},      // glass beside the pair: a free 4 dropped on the other merges with it
      {{"4 4 X K:4"}, false},   // or in a chain
      {{"4 4 X 8 ?C"}, true},   // a colour bomb can be dropped on the pair
      {{"?C X 1 X ?C"}, true},  // two colour bombs anywhere
      {{"?C X 1 X 2"}, false}, {{"1 X 1 X 1"}, false},  // equal stones but none side by side
  };
  for (const Case& c : cases) {
    BoardWorld w;
    GameBoard& board = BuildBoard(w, MakeLevel(c.rows));
    EXPECT_EQ(board.AnyMatchOnGameBoard(), c.alive) << c.rows[0];
    EXPECT_EQ(board.GetHintCells().empty(), !c.alive) << c.rows[0];
  }
}

TEST_F(HintsTest, AnIdleBoardShakesAPossibleMoveEveryThreeSeconds) {
  BoardWorld w;
  GameBoard& board = BuildBoard(w, MakeLevel({"1 2 8 16", "2 2 X 2"}));
  w.Seconds(1.0);
  ASSERT_EQ(board.State(), GameState::IDLE);
  // The hint is the stone to drag, its target and the target's equal neighbour: the three 2s.
  std::vector<HexaCell*> hint = board.GetHintCells();
  EXPECT_EQ(hint.size(), 3u);
  for (const HexaCell* cell : hint) EXPECT_EQ(cell->Item->Number(), 2);
  const auto shaking = [&] {
    for (const HexaCell* cell : board.Grid().Cells())
      if (cell->Item && cell->Item->LocalRotation() != 0.0f) return true;
    return false;
  };
  bool early = false;
  while (w.Now() - board.HintStartTime() < 2.9) {
    early = early || shaking();
    w.Frames(1);
  }
  EXPECT_FALSE(early);
  bool shook = false;
  for (int i = 0; i < 30; ++i, w.Frames(1)) shook = shook || shaking();
  EXPECT_TRUE(shook);
}

struct NoMatchesLog {
  int count = 0;
  void OnNoMatches() { ++count; }
};

TEST_F(HintsTest, ADeadBoardIsReshuffledAmongItsFreeStones) {
  // Three 4s of which no two touch, and an 8 under glass: the reshuffle moves only the free stones, and
  // the board ends with a move.
  BoardWorld w;
  NoMatchesLog log;
  EventManager::NoMatches.Subscribe(&log, &NoMatchesLog::OnNoMatches);
  GameBoard& board = BuildBoard(w, MakeLevel({"4 1 4 X 4 W:8"}));
  const Item* heldInGlass = board.CellAt(5, 0)->Item;
  EXPECT_FALSE(board.AnyMatchOnGameBoard());
  w.Seconds(8.0);
  EXPECT_GE(log.count, 1);
  EXPECT_EQ(board.CellAt(5, 0)->Item, heldInGlass);
  EXPECT_EQ(board.State(), GameState::IDLE);
  EXPECT_TRUE(board.AnyMatchOnGameBoard());
  EventManager::NoMatches.Unsubscribe(&log, &NoMatchesLog::OnNoMatches);
}

}  // namespace
}  // namespace velvoria::testing
