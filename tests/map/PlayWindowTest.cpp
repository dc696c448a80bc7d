// The play window as a level button opens it: the level's difficulty, its stars, its mission and
// targets, and the three start boosters honouring the level's locks, their counts and the picks; a
// booster none of which is owned asks for the booster shop.

#include <gtest/gtest.h>

#include "game/model/GameStore.h"
#include "game/model/LevelsDataManager.h"
#include "game/services/Localisation.h"
#include "map/MapTestSupport.h"

namespace velvoria {
namespace {

using testing::MapRun;
using testing::StandInWindow;

// Opens level `level`'s play window by its button on a map where levels up to 40 are open.
PlayWindow* OpenPlayWindow(MapRun& run, int level) {
  LevelButton* button = run.Button(level);
  if (!button) return nullptr;
  run.TheMap()->CentreOn(*button);
  run.game.Frames(1);
  run.Tap(*button);
  run.game.Seconds(0.6);
  PlayWindow* window = run.Menu()->windowPlay.Get();
  return window && window->IsActive() ? window : nullptr;
}

// The shown targets' pictures and counts, in order.
std::vector<std::pair<std::string, std::string>> Targets(const PlayWindow& window) {
  std::vector<std::pair<std::string, std::string>> shown;
  for (const PlayWindow::Target& t : window.missionTargets)
    if (t.holder->ActiveSelf()) shown.emplace_back(t.image->sprite, t.count->text);
  return shown;
}

TEST(PlayWindowTest, ShowsTheLevelsDifficultyMissionAndTargets) {
  struct Case {
    int level;
    const char* mission;
    std::vector<std::pair<std::string, std::string>> targets;
    bool hard;
    bool scoreShown;
  };
  const Case cases[] = {
      {3, "OneStarMission", {}, false, true},
      {8, "SubstratesMission", {{"substrate_hp1", ""}}, false, false},
      {11, "ButterfliesMission", {{"bee", ""}}, false, false},
      {40,
       "CollectMission",
       {{"collectable_1", ""}, {"collectable_2", ""}, {"collectable_3", ""}},
       true,
       false},
  };
  MapRun run;
  PlayerDataManager::SetLastOpenLevel(40);
  GameStore::Active().WriteFlag(StoreKeys::ShowQuests, false);  // no quest window over the map
  run.OpenMap();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlayWindow* window = OpenPlayWindow(run, c.level);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->missionText->Key(), c.mission);
    const auto targets = Targets(*window);
    ASSERT_EQ(targets.size(), c.targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
      EXPECT_EQ(targets[i].first, c.targets[i].first);
      if (!c.targets[i].second.empty()) {
        EXPECT_EQ(targets[i].second, c.targets[i].second);
      }
      EXPECT_GT(std::stoi(targets[i].second), 0);
    }
    EXPECT_EQ(window->scoreHolder->ActiveSelf(), c.scoreShown);
    EXPECT_EQ(window->headerHard->ActiveSelf(), c.hard);
    EXPECT_EQ(window->hardText->ActiveSelf(), c.hard);
    EXPECT_EQ(window->headerNormal->ActiveSelf(), !c.hard);
    EXPECT_FALSE(window->headerVeryHard->ActiveSelf());
    auto* title =
        dynamic_cast<engine::Label*>((c.hard ? window->headerHard : window->headerNormal)->Find("Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, Localisation::GetString("Level") + " " + std::to_string(c.level));
    run.Menu()->CloseCurrentWindow();
    run.game.Seconds(0.6);
  }
}

// Stars by the best score against the level's thresholds: a score that reaches only the second shows two.
TEST(PlayWindowTest, ShowsTheStarsTheBestScoreEarned) {
  MapRun run;
  PlayerDataManager::SetLastOpenLevel(3);
  GameStore::Active().WriteFlag(StoreKeys::ShowQuests, false);  // no quest window over the map
  const auto level = LevelsDataManager::GetLevelInfo(3);
  ASSERT_TRUE(level);
  PlayerDataManager::SetLevelScore(3, (level->Star2 + level->Star3) / 2);  // two stars, not three
  run.OpenMap();
  PlayWindow* window = OpenPlayWindow(run, 3);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->stars[0]->ActiveSelf());
  EXPECT_TRUE(window->stars[1]->ActiveSelf());
  EXPECT_FALSE(window->stars[2]->ActiveSelf());
  EXPECT_EQ(window->scoreText->text, std::to_string(level->Star1))
      << "no mission: the score of the first star";
}

// Each booster: locked in the level, none owned (buy), owned (count), picked (tick).
TEST(PlayWindowTest, StartBoostersHonourTheLevelsLocksCountsAndPicks) {
  struct Case {
    int level;
    std::array<bool, 3> locked;
    const char* caption;
  };
  const Case cases[] = {{3, {true, true, true}, "NoBoosters"},
                        {6, {false, true, true}, "ChooseBooster"},
                        {11, {false, false, true}, "ChooseBooster"},
                        {17, {false, false, false}, "ChooseBooster"}};
  MapRun run;
  PlayerDataManager::SetLastOpenLevel(20);
  GameStore::Active().WriteFlag(StoreKeys::ShowQuests, false);  // no quest window over the map
  PlayerDataManager::SetLineDestroyers(3);
  PlayerDataManager::SetCrossDestroyer(0);
  PlayerDataManager::SetColorBomb(1);
  run.OpenMap();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    PlayWindow* window = OpenPlayWindow(run, c.level);
    ASSERT_NE(window, nullptr);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(window->boosters[i].lock->ActiveSelf(), c.locked[i]) << i;
      EXPECT_EQ(window->boosters[i].button->ActiveSelf(), !c.locked[i]) << i;
    }
    EXPECT_EQ(window->boostersCaption->Key(), c.caption);
    EXPECT_EQ(window->boosterInfoButton->ActiveSelf(), std::string(c.caption) != "NoBoosters");
    // Alone, the caption stands in the window's middle; beside the info button, clear of it.
    const engine::Rect caption = window->boostersCaption->CanvasRect();
    if (window->boosterInfoButton->ActiveSelf())
      EXPECT_LE(caption.max.x, window->boosterInfoButton->CanvasRect().min.x);
    else
      EXPECT_NEAR(caption.Centre().x, window->CanvasRect().Centre().x, 1.0f);
    if (!c.locked[0]) {
      EXPECT_EQ(window->boosters[0].image->sprite, window->countBoosterSpr);
      EXPECT_EQ(window->boosters[0].count->text, "3");
    }
    if (!c.locked[1]) {
      EXPECT_EQ(window->boosters[1].image->sprite, window->plusBoosterSpr);
      EXPECT_EQ(window->boosters[1].count->text, "");
    }
    if (!c.locked[2]) {
      run.Tap("ColorBombBooster");
      EXPECT_TRUE(LevelOptions::ColorBombBooster);
      EXPECT_EQ(window->boosters[2].image->sprite, window->checkedBoosterSpr);
      run.Tap("ColorBombBooster");
      EXPECT_FALSE(LevelOptions::ColorBombBooster);
      EXPECT_EQ(window->boosters[2].count->text, "1");
    }
    run.Menu()->CloseCurrentWindow();
    run.game.Seconds(0.6);
  }
}

// A pick outlives the window until another level button (or the map's next opening) clears it.
TEST(PlayWindowTest, APickStaysUntilAnotherLevelButtonClearsIt) {
  MapRun run;
  PlayerDataManager::SetLastOpenLevel(20);
  GameStore::Active().WriteFlag(StoreKeys::ShowQuests, false);  // no quest window over the map
  PlayerDataManager::SetLineDestroyers(2);
  run.OpenMap();
  ASSERT_NE(OpenPlayWindow(run, 17), nullptr);
  run.Tap("LineBooster");
  ASSERT_TRUE(LevelOptions::LineDestroyerBooster);
  run.Tap("PlayWindowClose");
  run.game.Seconds(0.6);
  EXPECT_TRUE(LevelOptions::LineDestroyerBooster) << "closing the window keeps the pick";
  ASSERT_NE(OpenPlayWindow(run, 18), nullptr);
  EXPECT_FALSE(LevelOptions::LineDestroyerBooster);
}

// None owned: the booster's button opens the booster shop on that booster (skipped without a shop).
TEST(PlayWindowTest, ABoosterNoneOfWhichIsOwnedOpensTheBoosterShop) {
  MapRun run;
  PlayerDataManager::SetLastOpenLevel(20);
  GameStore::Active().WriteFlag(StoreKeys::ShowQuests, false);  // no quest window over the map
  PlayerDataManager::SetColorBomb(0);
  run.OpenMap([](engine::Node& canvas, MapMenu& menu) {
    menu.windowBoostersShop = canvas.AddChild<StandInWindow>("WindowBoosterShop");
  });
  ASSERT_NE(OpenPlayWindow(run, 17), nullptr);
  run.Tap("ColorBombBooster");
  run.game.Seconds(0.6);
  ASSERT_NE(run.Menu()->CurrentWindow(), nullptr);
  EXPECT_EQ(run.Menu()->CurrentWindow()->Name(), "WindowBoosterShop");
  EXPECT_FALSE(LevelOptions::ColorBombBooster);
  EXPECT_EQ(run.Menu()->Stack().size(), 2u) << "over the play window";
}

}  // namespace
}  // namespace velvoria
