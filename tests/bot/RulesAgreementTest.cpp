// The logic-only rules against the drawn game: the real game plays random legal drags headless, and at
// every idle board after a drag the rules, given the board before the drag and the drag alone, must have
// reached the same board (cells, score, moves, mission, both random generators); the level's first board,
// set up and filled by the rules from the level record and the seed, must be the drawn one too. (The
// recording's replay checks the same on every recorded play: velvoria-bot replay.)

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BotGame.h"
#include "engine/core/Random.h"
#include "game/board/BoardRules.h"
#include "game/board/GameBoard.h"

namespace velvoria::testing {
namespace {

struct Agreement {
  int moves = 0;
  int agreed = 0;
  std::string first;  // the first move that disagreed, and where
};

// Only line destroyers read their direction: another stone keeps whatever its pooled node last had,
// which no rule reads.
BoardState WithoutUnreadDirections(BoardState s) {
  for (BoardState::Cell& c : s.cells)
    if (c.itemType != ItemType::LINE_DESTROYER && c.itemType != ItemType::SUPER_LINE_DESTROYER)
      c.orientation = LineDestroyerOrientation::DEGREES_0;
  return s;
}

// What differs between two boards, or empty.
std::string Difference(const BoardState& ra, const BoardState& rb) {
  const BoardState a = WithoutUnreadDirections(ra);
  const BoardState b = WithoutUnreadDirections(rb);
  if (a.score != b.score) return "score " + std::to_string(a.score) + " vs " + std::to_string(b.score);
  if (a.moves != b.moves) return "moves";
  if (!(a.mission == b.mission)) return "mission";
  for (std::size_t i = 0; i < a.cells.size(); ++i)
    if (!(a.cells[i] == b.cells[i]))
      return "cell " + std::to_string(int(i) % a.width) + "," + std::to_string(int(i) / a.width) + " (" +
             std::to_string(int(a.cells[i].type)) + " " + std::to_string(a.cells[i].health) + " " +
             std::to_string(a.cells[i].number) + " " + std::to_string(int(a.cells[i].itemType)) + " " +
             std::to_string(int(a.cells[i].orientation)) + " vs " + std::to_string(int(b.cells[i].type)) +
             " " + std::to_string(b.cells[i].health) + " " + std::to_string(b.cells[i].number) + " " +
             std::to_string(int(b.cells[i].itemType)) + " " + std::to_string(int(b.cells[i].orientation)) +
             ")";
  if (a.rand != b.rand) return "rand";
  if (a.itemsRand != b.itemsRand) return "itemsRand";
  return {};
}

Agreement PlayAndCompare(int level, std::uint64_t seed, int maxMoves) {
  Agreement result;
  engine::Random pick(seed * 7919 + 1);
  std::optional<BoardState> before;
  std::optional<BoardRules::Drag> played;
  std::optional<BoardRules> rules;
  bot::PlaySetup setup;
  setup.level = level;
  setup.seed = seed;
  bot::BotGame game(setup, [&](GameBoard& board) -> std::optional<ScriptedMove> {
    if (board.State() != GameState::IDLE) return std::nullopt;
    if (!rules) rules.emplace(RulesLevel::Of(board));
    const BoardState now = StateOf(board);
    if (!before) {
      // The first idle board: the rules set the level up and fill it the same way.
      const BoardState start = BoardRules::Start(board.LevelRecord(), level, seed);
      const std::string difference = Difference(start, now);
      if (!difference.empty()) result.first = "the start: " + difference;
    }
    if (before && played) {
      BoardState expected = *before;
      rules->Play(expected, *played);
      ++result.moves;
      const std::string difference = Difference(expected, now);
      if (difference.empty())
        ++result.agreed;
      else if (result.first.empty())
        result.first = "move " + std::to_string(result.moves) + " (" + std::to_string(played->from.x) + "," +
                       std::to_string(played->from.y) + ">" + std::to_string(played->to.x) + "," +
                       std::to_string(played->to.y) + "): " + difference;
    }
    if (result.moves >= maxMoves) return std::nullopt;
    const std::vector<BoardRules::Drag> drags = rules->LegalDrags(now);
    if (drags.empty()) return std::nullopt;
    const BoardRules::Drag drag = drags[std::size_t(pick.Range(0, int(drags.size())))];
    before = now;
    played = drag;
    ScriptedMove move;
    move.kind = ScriptedMove::Kind::DRAG;
    move.fromX = drag.from.x;
    move.fromY = drag.from.y;
    move.toX = drag.to.x;
    move.toY = drag.to.y;
    return move;
  });
  std::string error;
  if (!game.Start(error)) {
    result.first = error;
    return result;
  }
  game.Run();
  return result;
}

TEST(RulesAgreementTest, TheRulesReachTheDrawnGamesBoards) {
  struct Case {
    int level;
    std::uint64_t seed;
  };
  const Case cases[] = {{6, 2}, {8, 3}, {11, 4}, {13, 5}, {16, 6}, {17, 7}, {22, 8}, {30, 9}, {45, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", seed " + std::to_string(c.seed));
    const Agreement a = PlayAndCompare(c.level, c.seed, 40);
    EXPECT_GT(a.moves, 0);
    EXPECT_EQ(a.agreed, a.moves);
    EXPECT_EQ(a.first, "");
  }
}

}  // namespace
}  // namespace velvoria::testing
