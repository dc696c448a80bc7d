// Boosters on the board, used through touches as a player would: the power hit by its table, the replace
// and its cancel, the meteor shower's share of the board, a booster's effects on the cell the last move
// merged into, merge-one-type over every group at once and its refusal, and the start boosters with the
// level's locks.

#include <gtest/gtest.h>

#include <cmath>

#include "BoardTestSupport.h"
#include "game/model/LevelOptions.h"

namespace velvoria::testing {
namespace {

class BoostersTest : public BoardTest {
 protected:
  GameBoard& Board(const std::vector<std::string>& rows, const std::string& header = "") {
    GameBoard& board = BuildBoard(w_, MakeLevel(WithSpareMove(rows), 32, header));
    w_.Seconds(1.0);
    EXPECT_EQ(board.State(), GameState::IDLE);
    return board;
  }
  void Use(BoosterType type) { EventManager::OnBoosterButtonPressed(type); }
  // A tap on the cell (x, y), or far beside the board.
  void Tap(const GameBoard& board, int x, int y) {
    const engine::Vec2 at = board.CellAt(x, y)->WorldPosition();
    TapAt(at);
  }
  void TapAt(engine::Vec2 world) {
    w_.input.PressPointer(w_.camera.WorldToScreen(world));
    w_.Frames(1);
    w_.input.ReleasePointer(w_.camera.WorldToScreen(world));
    w_.Frames(1);
  }
  BoardWorld w_;
};

TEST_F(BoostersTest, ThePowerHitTakesWhatItsTableSays) {
  struct Case {
    const char* cell;
    int score;         // what the hit scores
    bool used;         // whether it landed (otherwise the booster stays waiting)
    const char* left;  // the cell's kind afterwards
  };
  const Case cases[] = {
      {"8", 100, true, "SIMPLE"},      {"K2:8", 200, true, "SIMPLE"},
      {"W:8", 200, true, "SIMPLE"},    {"B3", 100, true, "SIMPLE"},
      {".", 0, false, "SIMPLE"},       {"X", 0, false, "NOT_DETSROYABLE_BLOCK"},
      {"C:8", 0, false, "OPEN_CLOSE"}, {"?$1", 0, false, "SIMPLE"},
  };
  for (const Case& c : cases) {
    BoardWorld world;
    GameBoard& board = BuildBoard(world, MakeLevel(WithSpareMove({std::string(c.cell) + " X 2"})));
    world.Seconds(1.0);
    EventManager::OnBoosterButtonPressed(BoosterType::POWER_HIT);
    ASSERT_EQ(board.State(), GameState::BOOSTER_USE) << c.cell;
    const engine::Vec2 at = world.camera.WorldToScreen(board.CellAt(0, 0)->WorldPosition());
    world.input.PressPointer(at);
    world.Frames(1);
    world.input.ReleasePointer(at);
    world.Seconds(0.5);
    EXPECT_EQ(board.Score(), c.score) << c.cell;
    EXPECT_EQ(board.State() != GameState::BOOSTER_USE, c.used) << c.cell;
    EXPECT_EQ(EnumName(board.CellAt(0, 0)->Type()), c.left) << c.cell;
  }
}

TEST_F(BoostersTest, APowerHitWaitingForItsCellIsCancelledByATapBesideTheBoard) {
  GameBoard& board = Board({"X 2"});
  Use(BoosterType::POWER_HIT);
  Tap(board, 0, 0);  // the permanent block takes nothing
  EXPECT_EQ(board.State(), GameState::BOOSTER_USE);
  TapAt({50.0f, 50.0f});
  EXPECT_EQ(board.State(), GameState::IDLE);
  EXPECT_EQ(board.Score(), 0);
}

// A cell takes touches anywhere on its hexagon: a power hit tapped near any of its six corners (outside
// the circle inside it) strikes its stone, and one tapped just past its edge the neighbour's.
TEST_F(BoostersTest, ATapInACellsCornerHitsThatCellAndPastItsEdgeTheNeighbour) {
  struct Case {
    float degrees, distance;  // from the centre of (1, 1), which holds the only 16
    int struck;               // the number of the stone the hit takes
  };
  const float corner = 0.93f * kCellWidth * 0.5f;
  const Case cases[] = {
      {0, corner, 16},   {60, corner, 16},  {120, corner, 16}, {180, corner, 16},
      {240, corner, 16}, {300, corner, 16}, {90, 0.53f, 2},    {270, 0.53f, 4},
  };
  for (const Case& c : cases) {
    BoardWorld world;
    GameBoard& board = BuildBoard(world, MakeLevel(WithSpareMove({"1 2 4", "8 16 32", "2 4 8"})));
    world.Seconds(1.0);
    const auto count = [&board](int number) {
      int n = 0;
      for (const HexaCell* cell : board.Grid().Cells()) n += cell->Item && cell->Item->Number() == number;
      return n;
    };
    const int before = count(c.struck);
    EventManager::OnBoosterButtonPressed(BoosterType::POWER_HIT);
    const float radians = c.degrees * 3.14159265f / 180.0f;
    const engine::Vec2 at =
        board.CellAt(1, 1)->WorldPosition() + engine::Vec2{std::cos(radians), std::sin(radians)} * c.distance;
    world.input.PressPointer(world.camera.WorldToScreen(at));
    world.Frames(1);
    world.input.ReleasePointer(world.camera.WorldToScreen(at));
    world.Seconds(1.0);
    EXPECT_EQ(board.Score(), 100) << c.degrees << " degrees: a stone struck, not the booster left";
    EXPECT_EQ(count(c.struck), before - 1) << c.degrees << " degrees";
  }
}

TEST_F(BoostersTest, ReplaceSwapsTwoStonesWithoutAMergeAndACancelStillRefills) {
  GameBoard& board = Board({"4 8 4"});
  Use(BoosterType::REPLACE);
  Tap(board, 0, 0);
  Tap(board, 0, 0);  // the same stone again keeps it as the first choice
  EXPECT_EQ(board.Boosters().ReplaceCell1(), board.CellAt(0, 0));
  EXPECT_EQ(board.Boosters().ReplaceCell2(), nullptr);
  EXPECT_TRUE(board.CellAt(0, 0)->IsHighlighted());
  Tap(board, 1, 0);
  EXPECT_TRUE(board.Boosters().ReplaceInProgress());
  w_.Seconds(1.0);
  EXPECT_EQ(board.CellAt(0, 0)->Item->Number(), 8);
  EXPECT_EQ(board.CellAt(1, 0)->Item->Number(), 4);
  EXPECT_EQ(board.Score(), 0);  // no merge follows, though the 4s now touch
  EXPECT_FALSE(board.CellAt(0, 0)->IsHighlighted());
  EXPECT_EQ(board.State(), GameState::IDLE);

  Use(BoosterType::REPLACE);
  Tap(board, 0, 0);
  TapAt({50.0f, 50.0f});  // ends the replace: a filling pass, no swap
  EXPECT_EQ(board.State(), GameState::FILLING);
  EXPECT_EQ(board.CellAt(0, 0)->Item->Number(), 8);
}

TEST_F(BoostersTest, TheMeteorShowerStrikesAThirdOfTheBoard) {
  // Nine plain cells and the spare move's three 1s may be struck (permanent blocks may not): 12, so 4
  // meteors, each taking a plain stone for 100.
  GameBoard& board = Board({"1 2 4", "8 16 32", "2 4 8"});
  Use(BoosterType::DESTROY_ONE_TYPE);
  Tap(board, 1, 1);
  EXPECT_TRUE(board.Boosters().MeteorsInProgress());
  w_.Seconds(0.95);
  EXPECT_EQ(board.Score(), 0) << "the hits land a second after their meteors";
  w_.Seconds(1.5);
  EXPECT_FALSE(board.Boosters().MeteorsInProgress());
  EXPECT_EQ(board.Score() % 100, 0);
  EXPECT_EQ(board.Score() / 100, 4);
}

// The cell a drag merged into is that move's merge cell only: a bomb set off by a power hit afterwards
// takes the stone that merged there like any other beside it.
TEST_F(BoostersTest, ABoosterAfterAMoveReachesTheCellTheMoveMergedInto) {
  GameBoard& board = Board({"- 16B 2 2 - 2"});
  const engine::Vec2 from = board.CellAt(5, 0)->WorldPosition();
  const engine::Vec2 onto = board.CellAt(2, 0)->WorldPosition() - board.ItemDragShift();
  w_.input.PressPointer(w_.camera.WorldToScreen(from));
  w_.Frames(1);
  w_.input.MovePointer(w_.camera.WorldToScreen(onto));
  w_.Frames(1);
  w_.input.ReleasePointer(w_.camera.WorldToScreen(onto));
  w_.Seconds(2.0);
  ASSERT_EQ(board.State(), GameState::IDLE);
  ASSERT_TRUE(board.CellAt(2, 0)->Item);
  ASSERT_EQ(board.CellAt(2, 0)->Item->Number(), 4);
  Use(BoosterType::POWER_HIT);
  Tap(board, 1, 0);
  w_.Seconds(2.0);
  EXPECT_EQ(board.State(), GameState::IDLE);
  EXPECT_FALSE(board.CellAt(1, 0)->Item);
  EXPECT_FALSE(board.CellAt(2, 0)->Item) << "the bomb's ring took the merged 4";
}

TEST_F(BoostersTest, MergeOneTypeMergesEveryGroupOfTheNumberAtOnce) {
  // Two groups of 2s far apart: both merge in the same move.
  GameBoard& board = Board({"2 2 X 2 2", "1 16 X 8 1"});
  Use(BoosterType::MERGE_ONE_TYPE);
  Tap(board, 0, 1);
  EXPECT_TRUE(board.Boosters().MergeOneTypeInProgress());
  w_.Seconds(2.0);
  EXPECT_EQ(board.Score(), 100);  // one 2 absorbed by each centre
  int fours = 0;
  for (const HexaCell* cell : board.Grid().Cells()) fours += cell->Item && cell->Item->Number() == 4;
  EXPECT_EQ(fours, 2);
}

TEST_F(BoostersTest, MergeOneTypeOnANumberWithoutAPairIsRefusedForFree) {
  GameBoard& board = Board({"2 8 X 16 2"});
  Use(BoosterType::MERGE_ONE_TYPE);
  Tap(board, 0, 0);
  EXPECT_EQ(board.State(), GameState::IDLE);
  EXPECT_FALSE(board.Boosters().MergeOneTypeInProgress());
}

TEST_F(BoostersTest, StartBoostersArePlacedUnlessTheLevelLocksThem) {
  const auto specials = [](const GameBoard& board) {
    std::vector<std::string> kinds;
    for (const HexaCell* cell : board.Grid().Cells())
      if (cell->Item && cell->Item->Type() != ItemType::SIMPLE)
        kinds.push_back(std::string(EnumName(cell->Item->Type())));
    std::sort(kinds.begin(), kinds.end());
    return kinds;
  };
  LevelOptions::LineDestroyerBooster = LevelOptions::CrossDestroyerBooster = LevelOptions::ColorBombBooster =
      true;
  {
    BoardWorld world;
    GameBoard& board = BuildBoard(world, MakeLevel({"1 2 4 8 16 32"}));
    EXPECT_EQ(specials(board),
              (std::vector<std::string>{"BOMB", "COLOR_BOMB", "CROSS_DESTROYER", "LINE_DESTROYER"}));
  }
  {
    BoardWorld world;
    GameBoard& board =
        BuildBoard(world, MakeLevel({"1 2 4 8 16 32"}, 32, "BombLineLocked true\nColorBombLocked true\n"));
    EXPECT_EQ(specials(board), std::vector<std::string>{"CROSS_DESTROYER"});
  }
  {
    // Two plain stones for four items: as many as there are stones.
    BoardWorld world;
    GameBoard& board = BuildBoard(world, MakeLevel({"1 2 X"}));
    EXPECT_EQ(specials(board).size(), 2u);
  }
  LevelOptions::LineDestroyerBooster = LevelOptions::CrossDestroyerBooster = LevelOptions::ColorBombBooster =
      false;
}

}  // namespace
}  // namespace velvoria::testing
