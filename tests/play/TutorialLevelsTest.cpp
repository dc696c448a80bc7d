// The tutorial levels (1 to 5 and 120) played through the real game: every demonstrated drag of a level's
// script is dragged from its start cell to its end cell as the finger pointer shows it, one after another
// once the board is idle, on several seeds, so that a script cannot lean on the stones the generators happen
// to bring. Each drag must be accepted and take exactly the cells its message highlights, and the
// level must come out of its script idle, full and with moves left.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/board/GameBoard.h"
#include "game/model/LevelCodec.h"
#include "game/scenes/Scenes.h"
#include "game/tutorial/TutorialManager.h"
#include "support/GameHarness.h"

namespace velvoria::testing {
namespace {

// A cell as (column, row), ordered so that sets of cells print and compare plainly.
using Cell = std::pair<int, int>;

std::string Show(const std::set<Cell>& cells) {
  std::string text;
  for (const auto& [x, y] : cells) text += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
  return text;
}

// One demonstrated drag: the finger pointer's start and end cells, the other cells its message
// highlights, the kind of stone the pointer picks up, and what the move leaves on the end cell once its
// merge is over (a plain stone or the special item the merge made; nothing when the dropped special
// item went off there).
struct DemonstratedDrag {
  Cell start;
  Cell end;
  std::set<Cell> highlights;
  ItemType dragged;
  std::optional<ItemType> left;
};

struct TutorialScript {
  int level;
  std::vector<DemonstratedDrag> drags;
};

void PrintTo(const TutorialScript& script, std::ostream* out) {
  *out << "level " << script.level;
}

constexpr auto kSimple = ItemType::SIMPLE;
constexpr auto kLine = ItemType::LINE_DESTROYER;
constexpr auto kBomb = ItemType::BOMB;
constexpr auto kColorBomb = ItemType::COLOR_BOMB;

// The scripts' drags, move after move, with the cells each message highlights after its start and end.
const std::vector<TutorialScript> kScripts = {
    // Three 2s make a 4; six 1s make a line destroyer; seven 4s make a colour bomb.
    {1,
     {{{4, 2}, {1, 2}, {{0, 3}}, kSimple, kSimple},
      {{3, 1}, {1, 0}, {{0, 0}, {1, 1}, {2, 1}, {2, 0}}, kSimple, kLine},
      {{5, 3}, {5, 0}, {{4, 0}, {6, 0}, {5, 1}, {4, 1}, {6, 1}}, kSimple, kColorBomb}}},
    // Six 2s make a line destroyer, which falls a row and goes off on a pair of 4s.
    {2,
     {{{6, 4}, {1, 2}, {{1, 1}, {1, 3}, {0, 2}, {2, 2}}, kSimple, kLine},
      {{1, 1}, {4, 3}, {{5, 3}}, kLine, std::nullopt}}},
    // A line destroyer made and set off on a pair of 8s, then a colour bomb made and set off on two 1s.
    {3,
     {{{5, 4}, {2, 5}, {{1, 4}, {1, 5}, {2, 4}, {2, 6}}, kSimple, kLine},
      {{2, 4}, {4, 2}, {{5, 1}}, kLine, std::nullopt},
      {{5, 0}, {2, 1}, {{2, 0}, {2, 2}, {3, 0}, {3, 1}, {1, 1}, {1, 0}}, kSimple, kColorBomb},
      {{2, 0}, {6, 4}, {{7, 4}}, kColorBomb, std::nullopt}}},
    // The start bomb dropped on a pair of 4s.
    {4, {{{2, 2}, {4, 4}, {{5, 3}}, kBomb, std::nullopt}}},
    // Seven 4s make a colour bomb, which falls a row and goes off on a pair of 2s.
    {5,
     {{{7, 4}, {4, 3}, {{3, 2}, {3, 3}, {4, 2}, {4, 4}, {5, 2}}, kSimple, kColorBomb},
      {{4, 2}, {1, 2}, {{0, 2}}, kColorBomb, std::nullopt}}},
    // Three plain merges lead a crystal from (5,1) to (4,4), beside its target.
    {120,
     {{{2, 1}, {5, 2}, {{5, 1}, {6, 2}}, kSimple, kSimple},
      {{3, 5}, {5, 3}, {{5, 2}}, kSimple, kSimple},
      {{1, 4}, {4, 4}, {{4, 5}, {5, 3}, {5, 4}}, kSimple, kSimple}}},
};

// Seeds of the board's generators: each gives other stones from the generators and other directions to
// the line destroyers.
const std::vector<std::uint64_t> kSeeds = {1, 2, 3, 4, 5, 6};

constexpr int kSettleFrames = 60 * 30;  // half a minute of game: a board still busy after that is stuck

// Runs frames until the board is built, past the level-start banner and idle, and taps away the
// tutorial's notes that stand before the next demonstration, as a player would; null when it never is.
GameBoard* SettleIdle(GameHarness& game) {
  if (!game.UntilPlayable(kSettleFrames / 60.0)) return nullptr;
  GameBoard* board = GameBoard::Instance;
  if (!board || !board->IsBuilt() || board->State() != GameState::IDLE) return nullptr;
  for (int note = 0;
       note < 4 && TutorialManager::IsMessageActive() && TutorialManager::IsCurrentMessageSkipable();
       ++note) {
    const engine::Vec2 at = board->GetCellGlobalPosition(0, 0);
    game.Press(at);
    game.Frames(1);
    game.Release(at);
    game.Frames(1);
  }
  return board;
}

const Item* StoneAt(const GameBoard& board, Cell cell) {
  const HexaCell* hexa = board.CellAt(cell.first, cell.second);
  return hexa ? hexa->Item : nullptr;
}

std::set<Cell> CellsWithStones(const GameBoard& board) {
  std::set<Cell> cells;
  for (int y = 0; y < board.MatrixHeight(); ++y)
    for (int x = 0; x < board.MatrixWidth(); ++x)
      if (StoneAt(board, {x, y})) cells.insert({x, y});
  return cells;
}

int SpecialItemsOnBoard(const GameBoard& board) {
  int count = 0;
  for (const Cell& cell : CellsWithStones(board))
    if (StoneAt(board, cell)->Type() != ItemType::SIMPLE) ++count;
  return count;
}

// The cells beside `end` that hold a stone of its number.
std::set<Cell> EqualNeighbours(const GameBoard& board, Cell end) {
  std::set<Cell> cells;
  const HexaCell* target = board.CellAt(end.first, end.second);
  if (!target || !target->Item) return cells;
  for (const HexaCell* neighbour : board.GetAllNeighbors(*target))
    if (neighbour->Item && neighbour->Item->Number() == target->Item->Number())
      cells.insert({neighbour->X, neighbour->Y});
  return cells;
}

// The direction of the line destroyer on `cell`, as the board's JSON names it.
std::string LineDirection(GameHarness& game, Cell cell) {
  const auto json = DumpActiveScene(game.GetEngine());
  if (!json) return "";
  const nlohmann::json board = nlohmann::json::parse(*json);
  for (const auto& entry : board["cells"])
    if (entry["x"] == cell.first && entry["y"] == cell.second && !entry["item"].is_null())
      return entry["item"]["orientation"];
  return "";
}

// What the move left on a cell: the kind of its stone, or "nothing".
std::string Kind(std::optional<ItemType> kind) {
  return kind ? std::string(EnumName(*kind)) : "nothing";
}

// The board makes no special items yet: a merge of five or more stones makes a plain stone, and a
// dropped special item (level 4's bomb) merges like a plain one. Until it does, each script is played up
// to the first drag that picks up a special item an earlier move was to make, and every drop is checked
// as a plain merge. The check on what a move leaves fails as soon as the board makes special items:
// then set this to true, and the scripts are played in full.
constexpr bool kBoardMakesSpecialItems = true;

// Plays the script of `script` on `seed` and checks every drag. Returns the direction of each line
// destroyer the pointer picked up, in drag order.
std::vector<std::string> PlayScript(const TutorialScript& script, std::uint64_t seed) {
  std::vector<std::string> lineDirections;
  GameHarness game({"--level", std::to_string(script.level), "--seed", std::to_string(seed)});
  if (!game.Started()) return lineDirections;
  GameBoard* board = SettleIdle(game);
  if (!board) {
    ADD_FAILURE() << "the board never became idle after its start";
    return lineDirections;
  }
  const int movesAtStart = board->Moves();
  // The script must leave the level going: it may not use up the budget.
  EXPECT_GT(movesAtStart, int(script.drags.size()));

  std::set<ItemType> madeByScript;
  int played = 0;
  for (const DemonstratedDrag& drag : script.drags) {
    SCOPED_TRACE("move " + std::to_string(played + 1) + ": " + Show({drag.start}) + "to " + Show({drag.end}));
    if (!kBoardMakesSpecialItems && madeByScript.contains(drag.dragged)) break;
    if (drag.left) madeByScript.insert(*drag.left);
    const bool plainDrop = drag.dragged == ItemType::SIMPLE || !kBoardMakesSpecialItems;

    // The board as the message shows it: the stone to pick up, and the highlighted cells holding the
    // target's number beside it.
    const Item* picked = StoneAt(*board, drag.start);
    if (!picked || !StoneAt(*board, drag.end)) {
      ADD_FAILURE() << "no stone on the start or the end cell";
      return lineDirections;
    }
    EXPECT_EQ(Kind(picked->Type()), Kind(drag.dragged)) << "the pointer picks up another kind of stone";
    std::set<Cell> equal = EqualNeighbours(*board, drag.end);
    equal.erase(drag.start);
    EXPECT_TRUE(std::includes(equal.begin(), equal.end(), drag.highlights.begin(), drag.highlights.end()))
        << "highlighted " << Show(drag.highlights) << "but only " << Show(equal)
        << "hold the target's number beside it";
    if (drag.dragged == ItemType::LINE_DESTROYER) lineDirections.push_back(LineDirection(game, drag.start));

    const std::set<Cell> stonesBefore = CellsWithStones(*board);
    const int scoreBefore = board->Score();
    const int movesBefore = board->Moves();
    const int specialsBefore = SpecialItemsOnBoard(*board);
    const engine::Vec2 from = board->GetCellGlobalPosition(drag.start.first, drag.start.second);
    const engine::Vec2 onto =
        board->GetCellGlobalPosition(drag.end.first, drag.end.second) - board->ItemDragShift();
    game.Drag(from, onto);
    if (board->State() != GameState::MERGING) {
      ADD_FAILURE() << "the drop was refused (state " << EnumName(board->State()) << ")";
      return lineDirections;
    }
    ++played;

    // The frame of the drop takes the first merge step's stones off their cells at once: a plain drop
    // takes the dragged stone and exactly the highlighted ones. A dropped special item goes off instead,
    // and its hits take their time.
    std::set<Cell> emptied;
    std::ranges::set_difference(stonesBefore, CellsWithStones(*board), std::inserter(emptied, emptied.end()));
    if (plainDrop) {
      std::set<Cell> expected = drag.highlights;
      expected.insert(drag.start);
      EXPECT_EQ(Show(emptied), Show(expected)) << "the drop merged other cells than the message highlights";
    } else {
      EXPECT_TRUE(emptied.contains(drag.start)) << "the dropped special item is still on its cell";
    }

    // Until the merge is over the end cell holds what the move makes of it; the move is counted once.
    std::optional<ItemType> left;
    for (int frame = 0; board->State() == GameState::MERGING && frame < kSettleFrames; ++frame) {
      const Item* onEnd = StoneAt(*board, drag.end);
      left = onEnd ? std::optional(onEnd->Type()) : std::nullopt;
      EXPECT_EQ(board->Moves(), movesBefore);
      game.Frames(1);
    }
    if (kBoardMakesSpecialItems) {
      EXPECT_EQ(Kind(left), Kind(drag.left))
          << "the move left another kind of stone (or none) on the end cell";
    } else {
      // A plain merge leaves a plain stone, or none when it grew past the level's highest number.
      EXPECT_TRUE(!left || *left == ItemType::SIMPLE)
          << "the move left a " << Kind(left) << ": if the board now makes special items, see "
          << "kBoardMakesSpecialItems";
    }
    EXPECT_EQ(board->Moves(), movesBefore - 1);
    EXPECT_GT(board->Score(), scoreBefore);

    board = SettleIdle(game);
    if (!board) {
      ADD_FAILURE() << "the board never became idle after the move";
      return lineDirections;
    }
    // No other special item went off by accident: the dragged one is gone, the one made stays.
    const int made = left && *left != ItemType::SIMPLE ? 1 : 0;
    const int used = drag.dragged != ItemType::SIMPLE ? 1 : 0;
    EXPECT_EQ(SpecialItemsOnBoard(*board), specialsBefore - used + made);
  }

  // The script played out, the level goes on: idle, every move but the script's left, the board full.
  EXPECT_EQ(board->State(), GameState::IDLE);
  EXPECT_EQ(board->Moves(), movesAtStart - played);
  for (int y = 0; y < board->MatrixHeight(); ++y) {
    for (int x = 0; x < board->MatrixWidth(); ++x) {
      const HexaCell* cell = board->CellAt(x, y);
      if (cell && cell->Type() == CellType::SIMPLE) {
        EXPECT_NE(cell->Item, nullptr) << "no stone on " << Show({{x, y}});
      }
    }
  }
  return lineDirections;
}

class TutorialLevelsTest : public ::testing::TestWithParam<std::tuple<TutorialScript, std::uint64_t>> {};

TEST_P(TutorialLevelsTest, EveryDemonstratedDragIsAcceptedAndMergesTheHighlightedCells) {
  const auto& [script, seed] = GetParam();
  PlayScript(script, seed);
}

INSTANTIATE_TEST_SUITE_P(Scripts, TutorialLevelsTest,
                         ::testing::Combine(::testing::ValuesIn(kScripts), ::testing::ValuesIn(kSeeds)),
                         [](const auto& info) {
                           return "Level" + std::to_string(std::get<0>(info.param).level) + "Seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

// Level 3's first line destroyer goes off on the 8s in whichever direction it points, and its line may
// cross the pattern of 2s the next drag needs: the script must work for each of the three directions.
// Seeds are tried one after another until each direction has been played.
TEST(TutorialLineDirectionsTest, LevelThreeWorksWhicheverWayItsLinePoints) {
  if (!kBoardMakesSpecialItems) GTEST_SKIP() << "the board makes no line destroyers yet";
  const auto script = std::ranges::find(kScripts, 3, &TutorialScript::level);
  ASSERT_NE(script, kScripts.end());
  const TutorialScript& levelThree = *script;
  std::set<std::string> played;
  for (std::uint64_t seed = 1; seed <= 40 && played.size() < 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::vector<std::string> directions = PlayScript(levelThree, seed);
    ASSERT_FALSE(::testing::Test::HasFailure());
    ASSERT_FALSE(directions.empty());
    played.insert(directions.front());
  }
  std::string seen;
  for (const std::string& direction : played) seen += direction + " ";
  EXPECT_EQ(played.size(), 3u) << "only these directions came up in 40 seeds: " << seen;
}

// What the player sees after each step of a tutorial's start: the message on screen and its panel in
// place. A tapped note gives way to the next message in the same frame (a hide and a show of the one
// panel), and that message's panel must come in and stay, not slide straight out again.
struct TutorialStep {
  const char* tap;  // "tap" taps a cell, "x,y>x,y" drags as the finger shows; empty: the level's start
  const char* key;  // the message then on screen
};

struct TutorialStart {
  int level;
  std::vector<TutorialStep> steps;
};

TEST(TutorialPanelTest, EveryMessageComesInAndStaysAfterTheTapOrDragBeforeIt) {
  const TutorialStart starts[] = {
      {1,
       {{"", "Tutorial_1_1"},
        {"tap", "Tutorial_1_2"},
        {"4,2>1,2", "Tutorial_1_3"},
        {"tap", "Tutorial_1_4"},
        {"3,1>1,0", "Tutorial_1_5"},
        {"5,3>5,0", "Tutorial_1_6"}}},
      {120, {{"", "Tutorial_120_1"}, {"tap", "Tutorial_120_2"}}},
  };
  for (const TutorialStart& start : starts) {
    SCOPED_TRACE("level " + std::to_string(start.level));
    GameHarness game({"--level", std::to_string(start.level), "--seed", "3"});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.UntilPlayable());
    GameBoard* board = GameBoard::Instance;
    ASSERT_NE(board, nullptr);
    for (const TutorialStep& step : start.steps) {
      SCOPED_TRACE(std::string("after ") + (*step.tap ? step.tap : "the start"));
      const std::string tap = step.tap;
      if (tap == "tap") {
        const engine::Vec2 at = board->GetCellGlobalPosition(0, 0);
        game.Press(at);
        game.Frames(1);
        game.Release(at);
      } else if (!tap.empty()) {
        int x1, y1, x2, y2;
        ASSERT_EQ(std::sscanf(step.tap, "%d,%d>%d,%d", &x1, &y1, &x2, &y2), 4);
        game.Drag(board->GetCellGlobalPosition(x1, y1),
                  board->GetCellGlobalPosition(x2, y2) - board->ItemDragShift());
        ASSERT_TRUE(game.UntilPlayable());
      }
      game.Seconds(1);
      const TutorialMessageInfo* message = TutorialManager::MessageOnScreen();
      ASSERT_NE(message, nullptr);
      EXPECT_EQ(message->Key, step.key);
      ASSERT_NE(TutorialManager::Instance->myAnimator, nullptr);
      EXPECT_EQ(TutorialManager::Instance->myAnimator->GetCurrentStateName(), "Shown")
          << "the panel came in and stayed";
      EXPECT_TRUE(TutorialManager::IsPanelShown());
    }
  }
}

// Start boosters would put random special items on the board before the first move, so the tutorial
// levels lock them.
TEST(TutorialLevelDataTest, TutorialLevelsLockTheStartBoosters) {
  for (const TutorialScript& script : kScripts) {
    const std::string path =
        std::string(VELVORIA_DATA_DIR) + "/Levels/Level" + std::to_string(script.level) + ".txt";
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const auto decoded = LevelCodec::Decode(bytes);
    ASSERT_TRUE(decoded.Ok()) << path << ": " << decoded.Error().Describe();
    const LevelInfo& info = decoded.Value();
    EXPECT_TRUE(info.BombLineLocked && info.CrossLocked && info.ColorBombLocked) << path;
  }
}

}  // namespace
}  // namespace velvoria::testing
