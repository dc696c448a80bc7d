// A board on which no move can be made at all, even after its reshuffles and with no stones to turn into
// a move (a level file can make one; no shipped level does): the level ends at once. Won, the finale
// still turns every unspent move into its bonus; lost, no extra moves are offered for a board that could
// not use them, and a level that ends so before its first move costs no life.

#include <gtest/gtest.h>

#include <vector>

#include "PlaySupport.h"
#include "game/board/GameBoard.h"
#include "game/model/EventManager.h"
#include "game/progress/LifesManager.h"
#include "game/ui/GameMenu.h"
#include "game/ui/WindowLevelComplete.h"
#include "game/ui/WindowLevelFailed.h"

namespace velvoria::testing {
namespace {

struct SpentMoves {
  int count = 0;
  void OnSpendMove() { ++count; }
};

// Runs the level until a stacked window opens (at most `seconds`), noting whether the out-of-moves offer
// was ever open on the way.
struct Outcome {
  AnimatedWindow* window = nullptr;
  bool offered = false;
};
Outcome RunToTheLevelsEnd(GameHarness& game, double seconds = 40.0) {
  Outcome out;
  for (int i = 0; i < int(seconds * 60); ++i) {
    game.Frames(1);
    GameMenu* menu = GameMenu::Instance;
    if (!menu) continue;
    if (const AnimatedWindow* offer = menu->windowPreFailed.Get(); offer && offer->IsOpen())
      out.offered = true;
    if (AnimatedWindow* window = menu->CurrentWindow(); window && window->IsActive()) {
      out.window = window;
      break;
    }
  }
  return out;
}

// Three 4s and nothing else: the one move merges them into a single 8 that nothing can
// ever pair with (no generators, nothing to fall in).
const std::vector<std::string> kThreeFours = {"4 4 X 4"};

TEST(NoMovePossibleTest, AWonLevelOnABoardThatCannotMoveScoresItsUnspentMovesInTheFinale) {
  const std::string header = "Star1 50\nStar2 100000\nStar3 200000\nMission NONE\nMissionInfo none\n";
  LevelFile level(kThreeFours, 32, 13, false, false, header);
  SpentMoves spent;
  EventManager::SpendMove.Subscribe(&spent, &SpentMoves::OnSpendMove);
  GameHarness game({"--level-file", level.Path(), "--seed", "1", "--play", "3,0>0,0"});
  ASSERT_TRUE(game.Started());
  const Outcome out = RunToTheLevelsEnd(game);
  EventManager::SpendMove.Unsubscribe(&spent, &SpentMoves::OnSpendMove);
  ASSERT_NE(out.window, nullptr);
  EXPECT_EQ(out.window->ClassName(), "WindowLevelComplete");
  EXPECT_FALSE(out.offered);
  const GameBoard& board = *GameBoard::Instance;
  EXPECT_TRUE(board.NoMovePossible());
  EXPECT_EQ(spent.count, 12) << "the twelve moves left, each spent on its bonus";
  EXPECT_EQ(board.Moves(), 0);
  // 50 for the move, at least 150 a spent move.
  EXPECT_GE(board.Score(), 50 + 12 * 150);
  EXPECT_EQ(WindowLevelComplete::Score, board.Score());
  EXPECT_EQ(level.Board(game)["levelScore"], board.Score()) << "the result stored counts the bonuses";
}

// Lost: straight to the failed window, never the offer; the life goes only when a move was made.
TEST(NoMovePossibleTest, ALostLevelOnABoardThatCannotMoveOffersNoMovesAndCostsALifeOnlyAfterAMove) {
  const std::string header = "Star1 100000\nStar2 200000\nStar3 300000\nMission NONE\nMissionInfo none\n";
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    const char* play;  // "" for none
    int livesLost;
  };
  const Case cases[] = {
      // Three 1s kept apart by blocks: dead from the first fill, before any move.
      {"no move made", {"1 X 1 X 1"}, "", 0},
      // The one move leaves a single 8.
      {"a move made", kThreeFours, "3,0>0,0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelFile level(c.rows, 32, 15, false, false, header);
    std::vector<std::string> args = {"--level-file", level.Path(), "--seed", "1"};
    if (*c.play) args.insert(args.end(), {"--play", c.play});
    GameHarness game(args);
    ASSERT_TRUE(game.Started());
    const int lives = LifesManager::Instance->Lifes();
    const Outcome out = RunToTheLevelsEnd(game);
    ASSERT_NE(out.window, nullptr);
    EXPECT_EQ(out.window->ClassName(), "WindowLevelFailed");
    EXPECT_FALSE(out.offered) << "no \"+5 Moves\" for a board that cannot move";
    GameBoard& board = *GameBoard::Instance;
    EXPECT_TRUE(board.NoMovePossible());
    EXPECT_EQ(board.State(), GameState::LEVEL_FAILED);
    EXPECT_EQ(LifesManager::Instance->Lifes(), lives - c.livesLost);
    const auto& failed = *static_cast<WindowLevelFailed*>(out.window);
    EXPECT_EQ(failed.lifeKept->ActiveSelf(), c.livesLost == 0);
    EXPECT_EQ(failed.lifesText->text, c.livesLost == 0 ? "" : "-1");
    // Extra moves reaching the board some other way leave the level lost.
    EventManager::OnAdditionalMovesUsed();
    game.Frames(2);
    EXPECT_EQ(board.State(), GameState::LEVEL_FAILED);
    EXPECT_EQ(board.Moves(), 0);
  }
}

}  // namespace
}  // namespace velvoria::testing
