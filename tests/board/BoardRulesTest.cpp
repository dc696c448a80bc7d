// The logic-only rules on boards arranged as values (small level sources), no scene: a drag merges and
// chains into the drop cell, blockers under and beside the merged stones take their hits, a drop without
// a group is refused and changes nothing, a board left without any move ends the level, the four in-level
// boosters resolve on the value, and the value copies and compares as a value.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "game/board/BoardRules.h"

namespace velvoria::testing {
namespace {

struct Played {
  BoardState before;
  BoardState after;
  BoardRules::Outcome outcome;
};

Played Play(const std::vector<std::string>& rows, BoardRules::Drag drag) {
  const LevelInfo level = MakeLevel(rows);
  const BoardRules rules(RulesLevel::Of(level));
  Played p;
  p.before = BoardRules::Start(level, 7, 5);
  p.after = p.before;
  p.outcome = rules.Play(p.after, drag);
  return p;
}

// A cell as "kind:number" ("SIMPLE:8", "GLASS:2", "SIMPLE:0" for an empty plain cell).
std::string CellText(const BoardState& s, int x, int y) {
  const BoardState::Cell& c = s.At(x, y);
  return std::string(EnumName(c.type)) + ":" + std::to_string(c.number) +
         (c.itemType != ItemType::SIMPLE ? std::string(" ") + std::string(EnumName(c.itemType)) : "");
}

TEST(BoardRulesTest, ADragResolvesOnTheValueAlone) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;  // top row first; the bottom row is y = 0
    BoardRules::Drag drag;
    std::vector<std::string> bottomRow;  // the first five cells of row 0 afterwards
    int score;
    int movesLeft;
  };
  const Case cases[] = {
      // The pair's 2 joins the drop cell, which doubles to 4 and takes the 4 beside it: an 8, which then
      // slides down to the right into the emptied cell (odd columns sit half a cell higher).
      {"a merge and its chain",
       WithSpareMove({"2 2 4 2 1"}),
       {{3, 0}, {1, 0}},
       {"SIMPLE:0", "SIMPLE:0", "SIMPLE:8", "SIMPLE:0", "SIMPLE:1"},
       150,
       14},
      // A stone under glass merges like any: the pane breaks and the cell is plain and empty.
      {"glass under a merged stone",
       WithSpareMove({"W:2 2 4 2 1"}),
       {{3, 0}, {1, 0}},
       {"SIMPLE:0", "SIMPLE:0", "SIMPLE:8", "SIMPLE:0", "SIMPLE:1"},
       150,
       14},
      // A destroyable block beside the drop cell loses one health per step next to it; the 4 slides to
      // the left, the block being in the way on the right.
      {"a block beside the merge",
       WithSpareMove({"2 2 B3 2 1"}),
       {{3, 0}, {1, 0}},
       {"SIMPLE:4", "SIMPLE:0", "DETSROYABLE_BLOCK:0", "SIMPLE:0", "SIMPLE:1"},
       50,
       14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Played p = Play(c.rows, c.drag);
    ASSERT_NE(p.outcome, BoardRules::Outcome::REFUSED);
    std::vector<std::string> row;
    for (int x = 0; x < 5; ++x) row.push_back(CellText(p.after, x, 0));
    EXPECT_EQ(row, c.bottomRow);
    EXPECT_EQ(p.after.score, c.score);
    EXPECT_EQ(p.after.moves, c.movesLeft);
    EXPECT_EQ(p.after.moveNumber, 2);
  }
}

TEST(BoardRulesTest, TheBlockBesideTheMergeKeepsItsLostHealth) {
  const Played p = Play(WithSpareMove({"2 2 B3 2 1"}), {{3, 0}, {1, 0}});
  EXPECT_EQ(p.after.At(2, 0).health, 2);
  EXPECT_EQ(p.before.At(2, 0).health, 3);
}

TEST(BoardRulesTest, ADropWithoutAGroupIsRefusedAndChangesNothing) {
  const Played p = Play(WithSpareMove({"2 1 2 4 1"}), {{0, 0}, {2, 0}});
  EXPECT_EQ(p.outcome, BoardRules::Outcome::REFUSED);
  EXPECT_EQ(p.after, p.before);
}

// Two stones left and no generator: no reshuffle or help makes a move, so the level ends at once, won
// here (the score passed the first star and there is no mission).
TEST(BoardRulesTest, ABoardWithoutAnyMoveEndsTheLevel) {
  const Played p = Play({"2 2 4 2 1"}, {{3, 0}, {1, 0}});
  EXPECT_EQ(p.outcome, BoardRules::Outcome::LEVEL_COMPLETE);
}

// The two boosters the rules play: a power hit breaks a block at once, takes a stone, and is refused
// where there is nothing to take; a swap exchanges two free stones. Neither costs a move.
TEST(BoardRulesTest, APowerHitAndASwapResolveOnTheValue) {
  // Holes between the cells, so that nothing slides into a cell a booster empties.
  const LevelInfo level = MakeLevel(WithSpareMove({"2 - B3 - 8"}));
  const BoardRules rules(RulesLevel::Of(level));
  const BoardState start = BoardRules::Start(level, 7, 5);
  struct Case {
    const char* what;
    std::function<BoardRules::Outcome(BoardState&)> use;
    bool refused;
    std::string cells;  // the first five cells of row 0 afterwards
    int score;
  };
  const Case cases[] = {
      {"a power hit on the block",
       [&](BoardState& s) {
         return rules.PowerHit(s, {2, 0});
       },
       false, "SIMPLE:2 EMPTY:0 SIMPLE:0 EMPTY:0 SIMPLE:8 ", 100},
      {"a power hit on a stone",
       [&](BoardState& s) {
         return rules.PowerHit(s, {0, 0});
       },
       false, "SIMPLE:0 EMPTY:0 DETSROYABLE_BLOCK:0 EMPTY:0 SIMPLE:8 ", 100},
      {"a power hit on a hole",
       [&](BoardState& s) {
         return rules.PowerHit(s, {1, 0});
       },
       true, "SIMPLE:2 EMPTY:0 DETSROYABLE_BLOCK:0 EMPTY:0 SIMPLE:8 ", 0},
      {"a swap",
       [&](BoardState& s) {
         return rules.Replace(s, {0, 0}, {4, 0});
       },
       false, "SIMPLE:8 EMPTY:0 DETSROYABLE_BLOCK:0 EMPTY:0 SIMPLE:2 ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoardState s = start;
    const BoardRules::Outcome outcome = c.use(s);
    EXPECT_EQ(outcome == BoardRules::Outcome::REFUSED, c.refused);
    std::string cells;
    for (int x = 0; x < 5; ++x) cells += CellText(s, x, 0) + " ";
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(s.score, c.score);
    EXPECT_EQ(s.moves, start.moves);
  }
}

// The meteor shower strikes a third of the cells that take a hit (here six panes of glass and the three
// stones of the spare move: three cells), each strike worth two base points, and costs no move; the same
// board and clock strike the same cells.
TEST(BoardRulesTest, TheMeteorShowerStrikesAThirdOfTheCells) {
  const LevelInfo level = MakeLevel(WithSpareMove({"W:2 W:4 W:2 W:4 W:2 W:4"}));
  const BoardRules rules(RulesLevel::Of(level));
  const BoardState start = BoardRules::Start(level, 7, 5);
  BoardState s = start;
  ASSERT_NE(rules.Meteors(s), BoardRules::Outcome::REFUSED);
  int struck = 0;
  for (int x = 0; x < 6; ++x) struck += s.At(x, 0).type == CellType::SIMPLE ? 1 : 0;
  for (int x = 7; x < 10; ++x) struck += s.At(x, 0).number == 0 ? 1 : 0;
  EXPECT_EQ(struck, 3);
  EXPECT_EQ(s.score, 300);
  EXPECT_EQ(s.moves, start.moves);
  EXPECT_EQ(s.moveNumber, start.moveNumber);
  BoardState again = start;
  rules.Meteors(again);
  EXPECT_EQ(again, s);
}

// The merge of one number merges every group of the touched stone's number at once, the touched stone's
// group first; it is refused, changing nothing, on a stone without a group, a colour bomb or a hole.
TEST(BoardRulesTest, TheMergeOfOneNumberMergesEveryGroup) {
  const LevelInfo level = MakeLevel(WithSpareMove({"2 2 - 2 2 - 4 - 2C"}));
  const BoardRules rules(RulesLevel::Of(level));
  const BoardState start = BoardRules::Start(level, 7, 5);
  struct Case {
    const char* what;
    CellPosition cell;
    bool refused;
    std::string cells;  // the first nine cells of row 0 afterwards
    int score;
  };
  const Case cases[] = {
      // Each pair becomes a 4 in its centre (the touched cell, and the first of the other pair), which
      // then slides down into its pair's emptied cell (odd columns sit half a cell higher).
      {"both pairs of 2s",
       {1, 0},
       false,
       "SIMPLE:4 SIMPLE:0 EMPTY:0 SIMPLE:0 SIMPLE:4 EMPTY:0 SIMPLE:4 EMPTY:0 SIMPLE:0 COLOR_BOMB ",
       100},
      {"a lone 4",
       {6, 0},
       true,
       "SIMPLE:2 SIMPLE:2 EMPTY:0 SIMPLE:2 SIMPLE:2 EMPTY:0 SIMPLE:4 EMPTY:0 SIMPLE:0 COLOR_BOMB ",
       0},
      {"a colour bomb",
       {8, 0},
       true,
       "SIMPLE:2 SIMPLE:2 EMPTY:0 SIMPLE:2 SIMPLE:2 EMPTY:0 SIMPLE:4 EMPTY:0 SIMPLE:0 COLOR_BOMB ",
       0},
      {"a hole",
       {2, 0},
       true,
       "SIMPLE:2 SIMPLE:2 EMPTY:0 SIMPLE:2 SIMPLE:2 EMPTY:0 SIMPLE:4 EMPTY:0 SIMPLE:0 COLOR_BOMB ",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoardState s = start;
    const BoardRules::Outcome outcome = rules.MergeOneType(s, c.cell);
    EXPECT_EQ(outcome == BoardRules::Outcome::REFUSED, c.refused);
    std::string cells;
    for (int x = 0; x < 9; ++x) cells += CellText(s, x, 0) + " ";
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(s.score, c.score);
    EXPECT_EQ(s.moves, start.moves);
    if (c.refused) {
      EXPECT_EQ(s, start);
    }
  }
}

TEST(BoardRulesTest, TheStateIsAValue) {
  const LevelInfo level = MakeLevel({"G G G G G", "? ? ? ? ?", "? ? ? ? ?", "2 2 4 2 1"});
  const BoardRules rules(RulesLevel::Of(level));
  const BoardState start = BoardRules::Start(level, 7, 11);
  EXPECT_EQ(start, BoardRules::Start(level, 7, 11)) << "the same seed sets the same board up";
  const std::vector<BoardRules::Drag> drags = rules.LegalDrags(start);
  ASSERT_FALSE(drags.empty());
  BoardState a = start;
  BoardState b = start;
  rules.Play(a, drags.front());
  rules.Play(b, drags.front());
  EXPECT_EQ(a, b) << "a drag on two copies reaches one board";
  EXPECT_NE(a, start) << "and leaves the copy it started from as it was";
  EXPECT_EQ(start, BoardRules::Start(level, 7, 11));
}

}  // namespace
}  // namespace velvoria::testing
