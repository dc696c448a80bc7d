// The level windows in the game scene, as a player meets them: a won level opens the complete window
// after its finale with the stars of its score appearing one by one with their sounds; a lost level offers
// extra moves, which with one booster in stock continue the level with 5 moves and take the booster;
// running out again opens the failed window at once and takes a life; try again stacks the play window.
// The back key pauses (game time stops) and resumes, and the quit question warns of the life only after
// the first move. "+5 Moves" with none in stock opens the booster shop over the out-of-moves window, and
// the windows that come with the lives-and-gold panel keep their titles clear of it at every shape.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiInputRouter.h"
#include "game/board/GameBoard.h"
#include "game/progress/LifesManager.h"
#include "game/progress/PlayerDataManager.h"
#include "game/scenes/Scenes.h"
#include "game/services/Localisation.h"
#include "game/services/SoundManager.h"
#include "game/ui/GameMenu.h"
#include "game/ui/LifesAndCoins.h"
#include "game/ui/WindowBoosterShop.h"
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

// Runs frames until `done` or `seconds` have passed.
template <class F>
void Until(GameHarness& game, F done, double seconds = 10) {
  for (int i = 0; i < int(seconds * 60) && !done(); ++i) game.Frames(1);
}

// A board of small stones with one move and a first star out of reach: the level is lost.
LevelFile OneMoveToLose() {
  return LevelFile({"1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1", "2 1 2 1 2"}, 8, 1, false, true,
                   "Star1 100000\nStar2 200000\nStar3 300000\nMission NONE\nMissionInfo none\n");
}

WindowPreFailed& Offer() {
  return *static_cast<WindowPreFailed*>(Menu().windowPreFailed.Get());
}

// Plays the one move and waits for the out-of-moves window to stand still.
void ReachOutOfMoves(GameHarness& game) {
  ASSERT_TRUE(game.UntilPlayable());
  ASSERT_TRUE(PlayAnyMove(game));
  Until(game, [] { return Offer().IsActive() && !Offer().IsMoving(); });
  ASSERT_TRUE(Offer().IsActive()) << "out of moves: the offer";
  game.Seconds(0.5);
}

// The widget a player's press at the centre of `target` lands on is `target` or inside it.
bool PressReaches(GameHarness& game, const engine::UiNode& target) {
  engine::UiInputRouter* router = engine::UiInputRouter::Find(game.GetWorld());
  if (!router) return false;
  for (const engine::Node* n = router->HitTest(target.CanvasRect().Centre()); n; n = n->Parent())
    if (n == &target) return true;
  return false;
}

// Where `node` stands among its siblings: later ones are drawn over earlier ones.
std::size_t SiblingIndex(const engine::Node& node) {
  const engine::Node& parent = *node.Parent();
  for (std::size_t i = 0; i < parent.ChildCount(); ++i)
    if (&parent.Child(i) == &node) return i;
  return parent.ChildCount();
}

TEST(LevelEndWindowsTest, PlusFiveMovesWithNoneInStockOpensTheShopOverTheOfferOnceAndTheOfferReturnsToBuy) {
  LevelFile level = OneMoveToLose();
  GameHarness game({"--level-file", level.Path(), "--seed", "3"});
  ASSERT_TRUE(game.Started());
  PlayerDataManager::SetAdditionalMoves(0);
  PlayerDataManager::SetGold(100);
  ReachOutOfMoves(game);
  ASSERT_EQ(Offer().additionalMovesCount->text, "") << "none in stock: the plus badge";
  auto* add = dynamic_cast<engine::UiNode*>(game.Find("AddMovesButton"));
  ASSERT_NE(add, nullptr);

  game.TapWidget("AddMovesButton");
  game.Seconds(0.6);
  AnimatedWindow* shop = Menu().boostersShopWindow.Get();
  ASSERT_EQ(Menu().CurrentWindow(), shop) << "the shop is the top window";
  EXPECT_EQ(WindowBoosterShop::currentBooster, BoosterType::ADDITIONLA_MOVES);
  EXPECT_TRUE(Offer().IsActive()) << "the offer waits under the shop";
  EXPECT_GT(SiblingIndex(*shop), SiblingIndex(Offer())) << "the shop is drawn over the offer";
  EXPECT_FALSE(PressReaches(game, *add)) << "the shop and its dimmer cover the offer's button";
  EXPECT_EQ(BoardOf(game)["windows"], nlohmann::json::array({"WindowPreFailed", "WindowBoosterShop"}));

  // Pressed again where it stands, or asked for by the offer once more: still one shop.
  game.TapCanvas(add->CanvasRect().Centre());
  game.Seconds(0.6);
  Menu().OnAddBoosterButton();
  Menu().ShowBoosterShop(BoosterType::ADDITIONLA_MOVES);
  game.Seconds(0.6);
  EXPECT_EQ(Menu().Stack().size(), 1u) << "no second shop";

  game.TapWidget("BuyBooster1");
  EXPECT_EQ(PlayerDataManager::AdditionalMoves(), 1);
  EXPECT_EQ(PlayerDataManager::Gold(), 90);
  EXPECT_EQ(Offer().additionalMovesCount->text, "1") << "the badge counts the purchase at once";
  game.Back();  // the back key closes the shop, not the offer under it
  game.Seconds(0.8);
  EXPECT_TRUE(Menu().Stack().empty());
  ASSERT_TRUE(Offer().IsActive()) << "the offer is back";
  EXPECT_TRUE(PressReaches(game, *add));
  EXPECT_TRUE(Menu().reycastBlocker->ActiveSelf()) << "the board still waits";
  EXPECT_FALSE(Menu().lifesAndCoins->IsHiding()) << "lives and gold stay in view";
  EXPECT_EQ(GameBoard::Instance->State(), GameState::LEVEL_FAILED);

  game.TapWidget("AddMovesButton");
  game.Seconds(1.0);
  EXPECT_FALSE(Offer().IsActive());
  EXPECT_EQ(PlayerDataManager::AdditionalMoves(), 0);
  EXPECT_EQ(GameBoard::Instance->Moves(), 5);
  EXPECT_EQ(GameBoard::Instance->State(), GameState::IDLE);
}

// Without a video offer the give-up button stands where the offer would: no gap in the window.
TEST(LevelEndWindowsTest, TheOutOfMovesWindowClosesUpWithoutAVideoOffer) {
  struct Case {
    const char* ads;
    bool video;
  };
  float heights[2] = {};
  for (const Case c : {Case{"desktop", false}, Case{"demo", true}}) {
    SCOPED_TRACE(c.ads);
    LevelFile level = OneMoveToLose();
    GameHarness game({"--level-file", level.Path(), "--seed", "3", "--ads", c.ads});
    ASSERT_TRUE(game.Started());
    ReachOutOfMoves(game);
    ASSERT_EQ(Offer().videoButton->ActiveSelf(), c.video);
    const auto* add = dynamic_cast<engine::UiNode*>(game.Find("AddMovesButton"));
    const auto* giveUp = dynamic_cast<engine::UiNode*>(game.Find("GiveUpButton"));
    const auto* panel = dynamic_cast<engine::UiNode*>(Offer().Find("Panel"));
    ASSERT_TRUE(add && giveUp && panel);
    const engine::UiNode& above = c.video ? *Offer().videoButton : *add;
    const float gap = above.CanvasRect().min.y - giveUp->CanvasRect().max.y;
    EXPECT_GT(gap, 40.0f);
    EXPECT_LT(gap, 200.0f) << "the give-up button follows the last offer";
    EXPECT_LT(panel->CanvasRect().min.y, giveUp->CanvasRect().min.y) << "the panel holds the button";
    heights[c.video] = panel->CanvasRect().max.y - panel->CanvasRect().min.y;
  }
  EXPECT_LT(heights[0] + 150.0f, heights[1]) << "the window is shorter by the video offer's place";
}

// Every window that comes with the lives-and-gold panel keeps its title below the panel and its frame
// on screen, whatever the window's shape: the out-of-moves window, the shop it opens, the failed window,
// the play window of "try again", and the booster info and the lives shop that one opens.
TEST(LevelEndWindowsTest, TheWindowsUnderTheLivesAndGoldPanelKeepTheirTitlesClearOfIt) {
  for (const char* size : {"540x960", "1080x1920", "720x1600", "1200x1600", "1920x1080"}) {
    SCOPED_TRACE(size);
    LevelFile level = OneMoveToLose();
    GameHarness game({"--level-file", level.Path(), "--seed", "3", "--window", size});
    ASSERT_TRUE(game.Started());
    game.GetEngine().SetFramesDrawn(false);  // the checks read the layout alone
    ReachOutOfMoves(game);
    const auto clear = [&](AnimatedWindow* window) {
      ASSERT_NE(window, nullptr);
      SCOPED_TRACE(std::string(window->ClassName()));
      Until(game, [&] { return window->IsActive() && !window->IsMoving(); });
      game.Seconds(0.8);  // the panel has come down
      const LifesAndCoins& panel = *Menu().lifesAndCoins;
      ASSERT_FALSE(panel.IsShowing() || panel.IsHiding());
      // The title ribbon: the play window has one per difficulty and shows one.
      const engine::UiNode* ribbon = nullptr;
      for (const char* name : {"Ribbon", "HeaderNormal", "HeaderHard", "HeaderVeryHard"}) {
        const auto* r = dynamic_cast<engine::UiNode*>(window->Find(name));
        if (r && r->ActiveSelf() && r->visible) ribbon = r;
      }
      const auto* frame = dynamic_cast<engine::UiNode*>(window->Find("Panel"));
      ASSERT_TRUE(ribbon && frame);
      EXPECT_LE(ribbon->CanvasRect().max.y, panel.CanvasRect().min.y) << "the title is below the panel";
      const engine::Vec2 half = game.GetWorld().GetServices().camera->VisibleCanvasHalfExtent();
      EXPECT_GE(frame->CanvasRect().min.y, -half.y) << "the window's foot is on screen";
    };
    clear(&Offer());
    game.TapWidget("AddMovesButton");
    clear(Menu().boostersShopWindow.Get());
    game.Back();
    Until(game, [] { return Menu().Stack().empty() && !Offer().IsMoving(); });
    game.Seconds(0.5);
    game.TapWidget("GiveUpButton");
    clear(Menu().windowLevelFailed.Get());
    game.TapWidget("FailedTryAgain");
    clear(Menu().playWindow.Get());
    Menu().ShowPreLevelBoosterInfo();  // what the play window's booster buttons open
    clear(Menu().preLevelInfoWindow.Get());
    game.Back();
    game.Seconds(0.8);
    LifesManager::Instance->SetLifes(0);
    game.TapWidget("PlayLevelButton");
    clear(Menu().lifesShopWindow.Get());
  }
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
  game.TapWidget("CompleteNext");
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
  game.TapWidget("AddMovesButton");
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
  game.TapWidget("FailedTryAgain");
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
    game.TapWidget("OptionsQuit");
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
