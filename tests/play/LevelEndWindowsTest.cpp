// The level windows in the game scene, as a player meets them: a won level opens the complete window
// after its finale with the stars of its score appearing one by one with their sounds; a lost level offers
// extra moves, which with one booster in stock continue the level with 5 moves and take the booster;
// running out again opens the failed window at once and takes a life; try again stacks the play window.
// The back key pauses (game time stops) and resumes, and the quit question warns of the life only after
// the first move.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/board/GameBoard.h"
#include "game/progress/LifesManager.h"
#include "game/progress/PlayerDataManager.h"
#include "game/scenes/Scenes.h"
#include "game/services/Localisation.h"
#include "game/services/SoundManager.h"
#include "game/ui/GameMenu.h"
#include "game/ui/WindowLevelComplete.h"
#include "game/ui/WindowPreFailed.h"
#include "game/ui/WindowPreQuitMessage.h"
#include "play/PlaySupport.h"

namespace velvoria::testing {
namespace {

GameMenu& Menu() {
  EXPECT_NE(GameMenu::Instance, nullptr);
  return *GameMenu::Instance;
}

// Taps a widget's centre as a player would and lets the press play out.
void Tap(GameHarness& game, const std::string& name) {
  auto* widget = dynamic_cast<engine::UiNode*>(game.Find(name));
  ASSERT_NE(widget, nullptr) << name;
  game.TapCanvas(widget->CanvasRect().Centre());
  game.Seconds(0.3);
}

// Drags the stone of (fx, fy) onto (tx, ty) as a player would and waits until the board is still.
void Move(GameHarness& game, int fx, int fy, int tx, int ty) {
  GameBoard& board = *GameBoard::Instance;
  game.Drag(board.GetCellGlobalPosition(fx, fy), board.GetCellGlobalPosition(tx, ty) - board.ItemDragShift());
  for (int i = 0; i < 60 * 20 && !board.IsSettled(); ++i) game.Frames(1);
}

// Plays any move the board offers: a stone dropped onto an equal stone, not beside it, that has an
// equal neighbour. False when there is none.
bool PlayAnyMove(GameHarness& game) {
  GameBoard& board = *GameBoard::Instance;
  for (HexaCell* from : board.Grid().Cells()) {
    if (!from || !from->IsItemInteractable()) continue;
    for (HexaCell* to : board.Grid().Cells()) {
      if (!to || to == from || !to->IsItemInteractable() || to->Item->Number() != from->Item->Number())
        continue;
      const auto around = board.GetAllNeighbors(*to);
      if (std::find(around.begin(), around.end(), from) != around.end()) continue;
      for (HexaCell* n : around) {
        if (n == from || !n->IsItemInteractable() || n->Item->Number() != to->Item->Number()) continue;
        const int moves = board.Moves();
        Move(game, from->X, from->Y, to->X, to->Y);
        if (board.Moves() != moves || board.State() != GameState::IDLE) return true;
      }
    }
  }
  return false;
}

// Runs frames until `done` or `seconds` have passed.
template <class F>
void Until(GameHarness& game, F done, double seconds = 10) {
  for (int i = 0; i < int(seconds * 60) && !done(); ++i) game.Frames(1);
}

TEST(LevelEndWindowsTest, AWonLevelShowsItsStarsOneByOne) {
  // One move of two merge steps scores 150: past the first star (100), short of the second (200).
  LevelFile level({"X 8 X X", "4 4 X 4", "2 2 X 2"}, 32, 1, false);
  GameHarness game({"--level-file", level.Path(), "--seed", "1", "--window", "1080x1920"});
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.UntilPlayable());
  Move(game, 3, 1, 1, 1);
  Until(game, [] { return Menu().CurrentWindow() != nullptr; });
  AnimatedWindow* window = Menu().CurrentWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->ClassName(), "WindowLevelComplete");
  auto& complete = *static_cast<WindowLevelComplete*>(window);
  EXPECT_EQ(WindowLevelComplete::Score, 150);
  EXPECT_TRUE(complete.IsActive());
  game.Seconds(0.6);
  EXPECT_TRUE(complete.star1->visible);
  EXPECT_FALSE(complete.star2->visible);
  game.Seconds(2.0);
  EXPECT_TRUE(complete.star1->visible);
  EXPECT_FALSE(complete.star2->visible);
  EXPECT_FALSE(complete.star3->visible);
  EXPECT_EQ(complete.score->text, Localisation::GetString("Score") + " 150");
  EXPECT_EQ(complete.highScore->text, Localisation::GetString("HighScore") + " 150");
  EXPECT_EQ(complete.missionCount[0]->text, "150/100");
  // Next leads to the map, with the next level's play window to open there.
  Tap(game, "CompleteNext");
  Until(
      game, [&] { return game.GetWorld().Scenes().ActiveSceneIndex() == SceneIndexes::Map; }, 5);
  EXPECT_EQ(game.GetWorld().Scenes().ActiveSceneIndex(), SceneIndexes::Map);
}

TEST(LevelEndWindowsTest, ExtraMovesOnceThenTheFailedWindowAndALifeLost) {
  // A board of small stones with one move and a first star out of reach.
  LevelFile level({"1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1", "2 1 2 1 2"}, 8, 1, false, true,
                  "Star1 100000\nStar2 200000\nStar3 300000\nMission NONE\nMissionInfo none\n");
  GameHarness game({"--level-file", level.Path(), "--seed", "3"});
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.UntilPlayable());
  PlayerDataManager::SetAdditionalMoves(1);
  const int lives = LifesManager::Instance->Lifes();
  ASSERT_TRUE(PlayAnyMove(game));
  auto& offer = *static_cast<WindowPreFailed*>(Menu().windowPreFailed.Get());
  Until(game, [&] { return offer.IsActive() && !offer.IsMoving(); });
  ASSERT_TRUE(offer.IsActive()) << "out of moves: the offer";
  EXPECT_TRUE(Menu().Stack().empty()) << "the offer is not on the stack";
  EXPECT_EQ(offer.additionalMovesCount->text, "1");
  game.Seconds(0.5);
  Tap(game, "AddMovesButton");
  game.Seconds(1.0);
  EXPECT_FALSE(offer.IsActive());
  EXPECT_EQ(PlayerDataManager::AdditionalMoves(), 0);
  EXPECT_EQ(GameBoard::Instance->Moves(), 5);
  EXPECT_TRUE(GameBoard::Instance->AdditionalMovesUsed());
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    Until(game, [] { return GameBoard::Instance->IsSettled(); });
    if (GameBoard::Instance->State() != GameState::IDLE) break;
    ASSERT_TRUE(PlayAnyMove(game));
  }
  Until(game, [] { return Menu().CurrentWindow() != nullptr; });
  ASSERT_NE(Menu().CurrentWindow(), nullptr);
  EXPECT_EQ(Menu().CurrentWindow()->ClassName(), "WindowLevelFailed") << "no second offer";
  EXPECT_FALSE(offer.IsActive());
  EXPECT_EQ(LifesManager::Instance->Lifes(), lives - 1);
  game.Seconds(1.0);
  Tap(game, "FailedTryAgain");
  game.Seconds(1.0);
  ASSERT_NE(Menu().CurrentWindow(), nullptr);
  EXPECT_EQ(Menu().CurrentWindow()->ClassName(), "PlayWindow");
}

TEST(LevelEndWindowsTest, TheBackKeyPausesAndTheQuitQuestionWarnsOfTheLifeAfterTheFirstMove) {
  LevelFile level({"X 8 X X", "4 4 X 4", "2 2 X 2"}, 32, 5, false);
  GameHarness game({"--level-file", level.Path(), "--seed", "1", "--window", "1080x1920"});
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.UntilPlayable());
  const auto quitQuestion = [&](bool heart, const std::string& text) {
    game.Back();
    game.Seconds(0.8);
    ASSERT_NE(Menu().CurrentWindow(), nullptr);
    EXPECT_EQ(Menu().CurrentWindow()->ClassName(), "WindowOptions");
    EXPECT_EQ(game.GetWorld().GetTime().TimeScale(), 0.0f) << "paused";
    Tap(game, "OptionsQuit");
    game.Seconds(0.8);
    ASSERT_EQ(Menu().CurrentWindow()->ClassName(), "WindowPreQuitMessage");
    auto& quit = *static_cast<WindowPreQuitMessage*>(Menu().CurrentWindow());
    EXPECT_EQ(quit.heart->ActiveSelf(), heart);
    EXPECT_EQ(quit.messageText->text, text);
    game.Back();  // back to the pause
    game.Seconds(0.8);
    EXPECT_EQ(Menu().CurrentWindow()->ClassName(), "WindowOptions");
    game.Back();  // and on with the level
    game.Seconds(0.8);
    EXPECT_TRUE(Menu().Stack().empty());
    EXPECT_EQ(game.GetWorld().GetTime().TimeScale(), 1.0f);
  };
  quitQuestion(false, Localisation::GetString("LevelQuit"));
  Move(game, 3, 1, 1, 1);
  quitQuestion(true, Localisation::GetString("LevelQuit") + " " + Localisation::GetString("LoseOneLife"));
}

}  // namespace
}  // namespace velvoria::testing
