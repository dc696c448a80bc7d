// The difficulty rating in the game scene, as a player meets it after a level's result: a won level is
// rated from its complete window (by taps, and by the scripted player's button words) and the rating is
// stored for the level played; the next play of the level shows what its ratings say and takes one more;
// a lost level is rated from its failed window.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/board/GameBoard.h"
#include "game/progress/LevelHardnessRating.h"
#include "game/services/Localisation.h"
#include "game/ui/GameMenu.h"
#include "game/ui/HardnessCard.h"
#include "game/ui/WindowLevelComplete.h"
#include "game/ui/WindowLevelFailed.h"
#include "play/PlaySupport.h"

namespace velvoria::testing {
namespace {

template <class F>
void Until(GameHarness& game, F done, double seconds = 10) {
  for (int i = 0; i < int(seconds * 60) && !done(); ++i) game.Frames(1);
}

// The window the game screen opens, once it has come in (the level-end windows report themselves
// active from the moment they are asked to show), or null.
AnimatedWindow* ComeInWindow(GameHarness& game) {
  Until(game, [] { return GameMenu::Instance && GameMenu::Instance->CurrentWindow(); });
  game.Seconds(1.0);
  return GameMenu::Instance ? GameMenu::Instance->CurrentWindow() : nullptr;
}

std::string CountText(int count) {
  return Localisation::GetString("RatesCount") + " " + std::to_string(count);
}

// One move of two merge steps wins it (150 points, first star at 100).
const LevelFile& WonInOneMove() {
  static const LevelFile level({"X 8 X X", "4 4 X 4", "2 2 X 2"}, 32, 1, false);
  return level;
}

TEST(LevelHardnessPlayTest, AWonLevelIsRatedAndItsNextPlayShowsTheRating) {
  // First play: the scripted player wins and rates by the buttons' names.
  std::filesystem::path profile;
  int level = 0;
  {
    GameHarness first({"--level-file", WonInOneMove().Path(), "--seed", "1", "--play",
                       "3,1>1,1 press@CompleteHardnessStar4 press@CompleteHardnessRate"},
                      /*keepProfile=*/true);
    ASSERT_TRUE(first.Started());
    profile = first.Profile();
    ASSERT_TRUE(first.RunUntilQuit());
    level = GameBoard::Instance->LevelNumber();
    EXPECT_EQ(GameBoard::Instance->State(), GameState::LEVEL_COMPLETE);
    EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(level), 4.0f);
    EXPECT_EQ(LevelHardnessRating::GetRatesCount(level), 1);
  }

  // Next play on the same profile: the window asks afresh, beside what the level's ratings say.
  {
    GameHarness game({"--level-file", WonInOneMove().Path(), "--seed", "1", "--profile", profile.string()});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.UntilPlayable());
    Move(game, 3, 1, 1, 1);
    AnimatedWindow* window = ComeInWindow(game);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->ClassName(), "WindowLevelComplete");
    HardnessCard& card = *static_cast<WindowLevelComplete*>(window)->hardness;
    EXPECT_EQ(card.rate->Level(), level);
    EXPECT_FALSE(card.rate->rated);
    EXPECT_FALSE(card.rate->rateButton->Interactable());
    EXPECT_EQ(card.info->textStars->text, "4.0");
    EXPECT_EQ(card.info->ratesText->text, CountText(1));
    game.TapWidget("CompleteHardnessStar1");
    game.TapWidget("CompleteHardnessRate");
    EXPECT_EQ(card.info->textStars->text, "2.5");
    EXPECT_EQ(card.info->ratesText->text, CountText(2));
    EXPECT_EQ(card.rate->ratedText->text, Localisation::GetString("HardnessThanks"));
    EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(level), 2.5f);
    EXPECT_EQ(LevelHardnessRating::GetRatesCount(level), 2);
    // The rating leaves the level's result as it was, and the window leads on as before.
    EXPECT_EQ(GameBoard::Instance->State(), GameState::LEVEL_COMPLETE);
    game.TapWidget("CompleteToMap");
    Until(
        game, [&] { return game.GetWorld().Scenes().ActiveSceneIndex() == SceneIndexes::Map; }, 5);
    EXPECT_EQ(game.GetWorld().Scenes().ActiveSceneIndex(), SceneIndexes::Map);
  }
  std::filesystem::remove_all(profile);
}

TEST(LevelHardnessPlayTest, ALostLevelIsRatedFromItsFailedWindow) {
  // One move on small stones, the first star out of reach, no extra moves in stock.
  LevelFile level({"1 2 1 2 1", "2 1 2 1 2", "1 2 1 2 1", "2 1 2 1 2"}, 8, 1, false, true,
                  "Star1 100000\nStar2 200000\nStar3 300000\nMission NONE\nMissionInfo none\n");
  GameHarness game({"--level-file", level.Path(), "--seed", "3"});
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.UntilPlayable());
  ASSERT_TRUE(PlayAnyMove(game));
  auto* offer = GameMenu::Instance->windowPreFailed.Get();
  Until(game, [&] { return offer->IsActive(); });
  game.Seconds(1.0);  // the offer comes in
  game.TapWidget("GiveUpButton");
  AnimatedWindow* window = ComeInWindow(game);
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->ClassName(), "WindowLevelFailed");
  HardnessCard& card = *static_cast<WindowLevelFailed*>(window)->hardness;
  const int number = GameBoard::Instance->LevelNumber();
  EXPECT_EQ(card.rate->Level(), number);
  game.TapWidget("FailedHardnessStar5");
  game.TapWidget("FailedHardnessRate");
  EXPECT_FLOAT_EQ(LevelHardnessRating::GetLevelHardness(number), 5.0f);
  EXPECT_EQ(LevelHardnessRating::GetRatesCount(number), 1);
  EXPECT_EQ(card.info->textStars->text, "5.0");
}

}  // namespace
}  // namespace velvoria::testing
