// Special items through the real game: small boards without generators, one move played as a player
// plays it (--play), and the board read back. Each case says what the move makes or sets off and what
// must be left. Boards use permanent blocks (X) to keep lines and rings where the case wants them.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "PlaySupport.h"
#include "game/board/GameBoard.h"
#include "game/model/LineDestroyer.h"

namespace velvoria::testing {
namespace {

const nlohmann::json& CellOf(const nlohmann::json& board, int x, int y) {
  for (const auto& cell : board["cells"])
    if (cell["x"] == x && cell["y"] == y) return cell;
  static const nlohmann::json none;
  ADD_FAILURE() << "no cell " << x << "," << y;
  return none;
}

// "8 BOMB" for the item of a cell, "-" for none.
std::string ItemAt(const nlohmann::json& board, int x, int y) {
  const auto& item = CellOf(board, x, y)["item"];
  if (item.is_null()) return "-";
  return std::to_string(item["number"].get<int>()) + " " + item["type"].get<std::string>();
}

// Every item on the board, row 0 first, as ItemAt writes them.
std::vector<std::string> ItemsOf(const nlohmann::json& board) {
  std::vector<std::string> items;
  for (const auto& cell : board["cells"])
    if (!cell["item"].is_null()) items.push_back(ItemAt(board, cell["x"], cell["y"]));
  return items;
}

// Plays `moves` on the rows with `seed` and returns the board once it is idle again.
nlohmann::json Play(const std::vector<std::string>& rows, const std::string& moves, std::uint64_t seed = 1,
                    int maxNumber = 32) {
  LevelFile level(rows, maxNumber, 15, false);
  GameHarness game({"--level-file", level.Path(), "--seed", std::to_string(seed), "--play", moves});
  EXPECT_TRUE(game.RunUntilQuit());
  return level.Board(game);
}

// The first seed with which the line destroyer at (x, y) starts pointing `orientation`: a new line
// destroyer's direction is random, drawn from the seed.
std::uint64_t SeedPointing(const std::vector<std::string>& rows, int x, int y,
                           const std::string& orientation) {
  LevelFile level(rows, 32, 15, false);
  for (std::uint64_t seed = 1; seed < 60; ++seed) {
    GameHarness game({"--level-file", level.Path(), "--seed", std::to_string(seed)});
    game.Frames(2);  // the board is built in the scene's first frame
    if (CellOf(level.Board(game), x, y)["item"]["orientation"] == orientation) return seed;
  }
  ADD_FAILURE() << "no seed points the line " << orientation;
  return 1;
}

struct MergeCase {
  const char* name;
  std::vector<std::string> rows;
  const char* move;
  int score;
  const char* made;  // the one item the move leaves on the board
};

class SpecialCreationTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(SpecialCreationTest, TheMergeLeavesItsSpecialItem) {
  const MergeCase& c = GetParam();
  const nlohmann::json board = Play(c.rows, c.move);
  EXPECT_EQ(board["state"], "IDLE");
  EXPECT_EQ(board["score"], c.score);
  EXPECT_EQ(board["moves"], 14);
  EXPECT_EQ(ItemsOf(board), std::vector<std::string>{c.made});
  EXPECT_EQ(board["effectsInProgress"], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Specials, SpecialCreationTest,
    ::testing::Values(
        // The first step absorbs exactly four neighbours of the target: a line destroyer with the
        // doubled number.
        MergeCase{
            "FourNeighboursMakeALine", {"X 4 X X", "4 4 4 X", "X 4 X 4"}, "3,0>1,1", 200, "8 LINE_DESTROYER"},
        // Six: a colour bomb, which carries no number.
        MergeCase{"SixNeighboursMakeAColourBomb",
                  {"4 4 4 X", "4 4 4 X", "X 4 X 4"},
                  "3,0>1,1",
                  300,
                  "0 COLOR_BOMB"},
        // A chain of one stone per step: the fourth step makes a bomb, the fifth a cross; each carries
        // the number it grew to.
        MergeCase{"TheFourthStepMakesABomb", {"X 8 X X", "1 1 2 X", "X 4 X 1"}, "3,0>1,1", 500, "16 BOMB"},
        MergeCase{"TheFifthStepMakesACross",
                  {"X 8 16 X", "1 1 2 X", "X 4 X 1"},
                  "3,0>1,1",
                  750,
                  "32 CROSS_DESTROYER"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpecialEffectsTest, AColourBombDroppedOnAnEightClearsEveryEight) {
  // The colour bomb takes the target's number and goes off at once: both other 8s are struck (50 each)
  // and the bomb hits itself (100); the 4 stays.
  const nlohmann::json board = Play({"X X X 8", "8 8 4 X", "X X X ?C"}, "3,0>1,1");
  EXPECT_EQ(board["score"], 200);
  EXPECT_EQ(NumbersOf(board), std::vector<int>{4});
  EXPECT_EQ(board["effectsInProgress"], 0);
}

TEST(SpecialEffectsTest, ABombInTheCornerHitsOnlyItsNeighboursOnTheBoard) {
  // The bomb dropped on the corner 8: its ring is (1, 0) and (0, 1); the 4 at (1, 1) is not hit and
  // falls into the corner.
  const nlohmann::json board = Play({"X X 8B", "8 4 X", "8 2 1"}, "2,2>0,0");
  EXPECT_EQ(board["score"], 200);
  EXPECT_EQ(NumbersOf(board), (std::vector<int>{1, 4}));
  EXPECT_EQ(ItemAt(board, 0, 0), "4 SIMPLE");
}

TEST(SpecialEffectsTest, AMissionItemSurvivesTheBlast) {
  // The blast reaches the mission item beside the bomb: it shows the small explosion and stays (it
  // slides into the empty corner afterwards); the 8 above is destroyed.
  const nlohmann::json board = Play({"8 X X", "8 ?$1 8B"}, "2,0>0,0");
  EXPECT_EQ(ItemsOf(board), std::vector<std::string>{"0 COLLECTABLE_1"});
}

// A line destroyer dragged onto the 4 at (1, 1) fires along column 1 when it points up: the cases put a
// blocker or glass at (1, 3), a stone beyond it at (1, 4) and others in the line's way.
struct LineCase {
  const char* name;
  const char* atOneThree;  // the cell at (1, 3)
  const char* atOneTwo;    // the cell at (1, 2)
  int score;
  std::vector<int> numbersLeft;
  const char* blockerLeft;  // the cell type at (1, 3) afterwards
  int healthLeft;
};

class LineEffectTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineEffectTest, TheLineRunsUntilABlockerStopsIt) {
  const LineCase& c = GetParam();
  const std::vector<std::string> rows = {"X 8 X X", std::string("X ") + c.atOneThree + " X X",
                                         std::string("X ") + c.atOneTwo + " X X", "4 4 X 4L", "X 2 X X"};
  const nlohmann::json board = Play(rows, "3,1>1,1", SeedPointing(rows, 3, 1, "DEGREES_0"));
  EXPECT_EQ(board["score"], c.score);
  EXPECT_EQ(NumbersOf(board), c.numbersLeft);
  EXPECT_EQ(CellOf(board, 1, 3)["type"], c.blockerLeft);
  EXPECT_EQ(CellOf(board, 1, 3)["health"], c.healthLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Specials, LineEffectTest,
    ::testing::Values(
        // Own hit 100, the 8 below the block 50, the 2 under the line 50; the block of health 2 drops to
        // 1 and stops the line, so the 8 beyond it stays.
        LineCase{"AHealthTwoBlockStopsIt", "B2", "8", 200, {4, 8}, "DETSROYABLE_BLOCK", 1},
        // A block of health 1 breaks (100 more) and the line flies on to the 8 beyond it.
        LineCase{"AHealthOneBlockBreaksAndItFliesOn", "B1", "8", 350, {4}, "SIMPLE", 0},
        // Glass breaks (100), its 8 stays and falls; the line flies on to the 8 beyond.
        LineCase{"GlassBreaksAndItFliesOn", "W:8", "8", 350, {4, 8}, "SIMPLE", 0},
        // A bomb under glass is only hit: the glass breaks and the bomb stays, unexploded.
        LineCase{"ABombUnderGlassIsHitNotSetOff", "B2", "W:8B", 250, {4, 8, 8}, "DETSROYABLE_BLOCK", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpecialEffectsTest, ALineDestroyerTurnsSixtyDegreesAfterEveryMove) {
  // A line pointing at 120 degrees points at 0 one move later.
  const std::vector<std::string> rows = {"2 X X X", "2 2 X 4L", "X X X X"};
  const nlohmann::json board = Play(rows, "0,2>1,1", SeedPointing(rows, 3, 1, "DEGREES_120"));
  EXPECT_EQ(board["moves"], 14);
  EXPECT_EQ(CellOf(board, 3, 1)["item"]["orientation"], "DEGREES_0");
}

// A line destroyer shows its arrows and glow whatever its number: one placed by the level and one a
// merge makes, up to the largest stones.
TEST(SpecialEffectsTest, ALineDestroyerOfAnyNumberShowsItsArrowsAndGlow) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    const char* move;  // empty: the level places the line destroyer
    int number;
  };
  const Case cases[] = {
      {"a 64 placed by the level", {"X X X X", "X 64L X X", "X X X X"}, "", 64},
      {"a 128 placed by the level", {"X X X X", "X 128L X X", "X X X X"}, "", 128},
      {"a merge of 32s grown to 64", {"X 32 X X", "32 32 32 X", "X 32 X 32"}, "3,0>1,1", 64},
      {"a merge of 64s grown to 128", {"X 64 X X", "64 64 64 X", "X 64 X 64"}, "3,0>1,1", 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelFile level(c.rows, 128, 15, false);
    std::vector<std::string> args = {"--level-file", level.Path(), "--seed", "1"};
    if (*c.move) args.insert(args.end(), {"--play", c.move});
    GameHarness game(args);
    if (*c.move) {
      ASSERT_TRUE(game.RunUntilQuit());
    } else {
      ASSERT_TRUE(game.UntilPlayable());
    }
    const Item* item = nullptr;
    for (HexaCell* cell : GameBoard::Instance->Grid().Cells())
      if (cell && cell->Item && cell->Item->Type() == ItemType::LINE_DESTROYER) item = cell->Item;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Number(), c.number);
    ASSERT_NE(item->lineDestroyer, nullptr);
    EXPECT_EQ(item->lineDestroyer->arrowsSprRnd->sprite, "line_arrow_" + std::to_string(c.number));
    EXPECT_EQ(item->lineDestroyer->huricaneSprRnd->sprite, "line_glow_" + std::to_string(c.number));
  }
}

TEST(SpecialEffectsTest, AColourBombOnABombTurnsItsTargetsIntoBombsAndSetsOffALineAmongThem) {
  // The colour bomb dropped on the bomb: every 8 is its target. The plain 8s become bombs; the line
  // destroyer among them stays one and goes off in turn, reaching the 1 at the top of its column that no
  // bomb ring touches.
  const std::vector<std::string> rows = {"X X 1 X X", "X X . X X", "X X . X 8", "8 X . X X", "8B X 8L X ?C"};
  const nlohmann::json board = Play(rows, "4,0>0,0", SeedPointing(rows, 2, 0, "DEGREES_0"));
  EXPECT_EQ(board["state"], "IDLE");
  EXPECT_EQ(NumbersOf(board), std::vector<int>{});
  EXPECT_EQ(board["effectsInProgress"], 0);
}

TEST(SpecialEffectsTest, TwoColourBombsMakeAMegaBombThatClearsTheBoard) {
  // The blast takes every stone, the spare move's too: with nothing left to play the level ends, won
  // on its score.
  const nlohmann::json board = Play({"1 2 4 8 16", "2 4 8 16 1", "4 8 ?C 1 2", "8 16 1 ?C 4"}, "3,0>2,1");
  EXPECT_EQ(board["state"], "LEVEL_COMPLETE");
  EXPECT_EQ(board["moves"], 0);
  EXPECT_EQ(NumbersOf(board), std::vector<int>{});
  EXPECT_EQ(board["effectsInProgress"], 0);
}

}  // namespace
}  // namespace velvoria::testing

namespace velvoria::testing {
namespace {

// Pictures of the effects half-way, at 1080 x 1920, for a reader to judge (written to the test output
// folder): a line's projectiles, a colour bomb's beams, a bomb's blast and the mega bomb's core and blast.
TEST(SpecialEffectsLookTest, EffectsMidWayAreDrawn) {
  struct Shot {
    const char* name;
    std::vector<std::string> rows;
    const char* move;
    std::vector<int> framesAfterDrop;
  };
  const Shot shots[] = {
      {"line", {"1 2 4 8 16 1 2", "2 4 8 16 1 2 4", "4 8 4 4 2 4L 8", "8 16 1 2 4 8 16"}, "5,1>3,1", {4}},
      {"colour-beams", {"2 4 8 2 4 8 2", "4 8 2 4 8 2 4", "8 2 8 8 2 4 ?C", "2 4 8 2 4 8 2"}, "6,1>2,1", {8}},
      {"bomb", {"1 2 4 8 16 1 2", "2 4 8 16 1 2 4", "4 8 4 4 2 4B 8", "8 16 1 2 4 8 16"}, "5,1>3,1", {3}},
      {"mega",
       {"1 2 4 8 16 1 2", "2 4 8 16 1 2 4", "4 8 ?C 1 2 4 8", "8 16 1 ?C 4 8 16"},
       "3,0>2,1",
       {20, 75}},
  };
  fs::create_directories(PLAY_TEST_OUTPUT);
  for (const Shot& shot : shots) {
    LevelFile level(shot.rows, 32, 15, false);
    GameHarness game({"--level-file", level.Path(), "--seed", "1", "--window", "1080x1920"});
    ASSERT_TRUE(game.UntilPlayable());  // the start fill settles, the level-start banner goes
    GameBoard* board = GameBoard::Instance;
    ASSERT_NE(board, nullptr);
    const auto [from, to] = [&] {
      const int fx = shot.move[0] - '0', fy = shot.move[2] - '0', tx = shot.move[4] - '0',
                ty = shot.move[6] - '0';
      return std::pair{board->GetCellGlobalPosition(fx, fy),
                       board->GetCellGlobalPosition(tx, ty) - board->ItemDragShift()};
    }();
    game.Drag(from, to);
    ASSERT_EQ(board->State(), GameState::MERGING) << shot.name;
    int frame = 0;
    for (int at : shot.framesAfterDrop) {
      game.Frames(at - frame);
      frame = at;
      EXPECT_GT(board->EffectsInProgress(), 0) << shot.name;
      const std::string file = std::string(shot.name) + "-" + std::to_string(at) + ".png";
      EXPECT_TRUE(game.Screenshot(fs::path(PLAY_TEST_OUTPUT) / file)) << file;
    }
  }
}

}  // namespace
}  // namespace velvoria::testing
