// The game screen's menu in the running game, driven as a player would: the back key pauses and
// resumes (game time stops, the board is blocked), a pause request dropped while a window moves
// changes nothing, the back key waits for the level-start banner, and the scene change shows an
// interstitial on every third change when one is ready, never while level 12 is played and never on
// the desktop's ads client.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/World.h"
#include "engine/ui/UiNode.h"
#include "game/board/GameBoard.h"
#include "game/model/GameStore.h"
#include "game/model/SceneIndexes.h"
#include "game/ui/GameMenu.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

using testing::GameHarness;

class TestWindow : public AnimatedWindow {
 public:
  explicit TestWindow(std::string name) : AnimatedWindow(std::move(name), {800, 900}) {}
  std::string_view ClassName() const override { return "WindowOptions"; }
};

// The running game's menu with a pause window of the test's own in its field.
struct PausableGame {
  explicit PausableGame(std::vector<std::string> args = {"--level", "6", "--seed", "2"})
      : game(std::move(args)) {
    EXPECT_TRUE(game.Started());
    game.Frames(1);  // the scene is built in its first frame
    menu = GameMenu::Instance;
    EXPECT_NE(menu, nullptr);
    if (!menu) return;
    pause = &menu->Parent()->AddChild<TestWindow>("PauseWindow");
    menu->windowOptions = pause;
    other = &menu->Parent()->AddChild<TestWindow>("OtherWindow");
    menu->windowHelp = other;
    menu->HoldWindows();
  }
  float TimeScale() { return game.GetWorld().GetTime().TimeScale(); }
  bool Blocked() { return menu->reycastBlocker && menu->reycastBlocker->ActiveInHierarchy(); }
  // Runs until no window moves.
  void Settle() {
    game.Frames(2);  // a trigger takes effect at the animator's next update
    for (int i = 0; i < 120 && menu->IsWindowsMoving(); ++i) game.Frames(1);
    game.Frames(1);
  }

  GameHarness game;
  GameMenu* menu = nullptr;
  TestWindow* pause = nullptr;
  TestWindow* other = nullptr;
};

TEST(GameMenuTest, TheBackKeyPausesTheGameAndASecondOneResumesIt) {
  PausableGame run;
  ASSERT_TRUE(run.game.UntilPlayable());
  run.game.Back();
  run.game.Frames(1);
  EXPECT_EQ(run.menu->CurrentWindow(), run.pause);
  EXPECT_EQ(run.TimeScale(), 0.0f);
  EXPECT_TRUE(run.Blocked()) << "the board takes no touch behind the pause window";
  run.Settle();
  EXPECT_TRUE(run.pause->IsActive()) << "the window slides in on real time while the game stands still";
  // Paused, the board does not move: game time stands.
  const double gameTime = run.game.GetWorld().GetTime().GameTime();
  run.game.Seconds(1.0);
  EXPECT_EQ(run.game.GetWorld().GetTime().GameTime(), gameTime);

  run.game.Back();
  run.game.Frames(1);
  EXPECT_EQ(run.menu->CurrentWindow(), nullptr);
  EXPECT_EQ(run.TimeScale(), 1.0f);
  EXPECT_FALSE(run.Blocked());
  run.game.Seconds(0.5);
  EXPECT_GT(run.game.GetWorld().GetTime().GameTime(), gameTime);
  EXPECT_EQ(GameBoard::Instance->State(), GameState::IDLE);
}

TEST(GameMenuTest, APauseRequestDroppedWhileAWindowMovesChangesNothing) {
  PausableGame run;
  ASSERT_TRUE(run.game.UntilPlayable());
  run.other->ShowWindow(WinAnimDirection::FROM_TOP);
  run.game.Frames(2);
  ASSERT_TRUE(run.menu->IsWindowsMoving());
  run.menu->OnPauseButton();
  EXPECT_EQ(run.menu->CurrentWindow(), nullptr) << "the request is dropped";
  EXPECT_EQ(run.TimeScale(), 1.0f) << "a dropped pause must not freeze the board without a window";
  EXPECT_FALSE(run.Blocked());
}

TEST(GameMenuTest, TheBackKeyWaitsForTheLevelStartBanner) {
  PausableGame run;
  run.game.Frames(20);
  ASSERT_TRUE(run.menu->IsLevelStartShowing());
  run.game.Back();
  run.game.Frames(1);
  EXPECT_EQ(run.menu->CurrentWindow(), nullptr);
  EXPECT_EQ(run.TimeScale(), 1.0f);
  ASSERT_TRUE(run.game.UntilPlayable());
  EXPECT_FALSE(run.menu->IsLevelStartShowing());
  run.game.Back();
  run.game.Frames(1);
  EXPECT_EQ(run.menu->CurrentWindow(), run.pause) << "after the banner the back key pauses";
}

TEST(GameMenuTest, QuittingBeforeTheFirstMoveCostsNoLife) {
  PausableGame run;
  ASSERT_TRUE(run.game.UntilPlayable());
  GameStore store = GameStore::Active();
  const int lifes = store.ReadInt(StoreKeys::Lifes);
  run.menu->OnQuitOkButton();
  run.game.Frames(20);
  EXPECT_EQ(GameStore::Active().ReadInt(StoreKeys::Lifes), lifes);
  EXPECT_NE(run.game.GetWorld().Scenes().ActiveSceneIndex(), SceneIndexes::Game) << "the level was left";
}

struct AdsCase {
  const char* name;
  std::vector<std::string> args;
  int counterBefore;
  bool interstitial;
  int counterAfter;
};

class GameMenuAdsTest : public ::testing::TestWithParam<AdsCase> {};

TEST_P(GameMenuAdsTest, EveryThirdSceneChangeShowsAnInterstitialWhenOneIsReady) {
  const AdsCase& c = GetParam();
  GameHarness game(c.args);
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.UntilPlayable());
  game.Seconds(1.0);  // the stand-in client has its advert loaded after half a second
  GameMenu::SetAdsCounter(c.counterBefore);
  GameMenu::Instance->LoadSceneWithAds(SceneIndexes::Game);
  game.Seconds(0.6);
  auto* card = dynamic_cast<engine::UiNode*>(game.Find("AdCard"));
  EXPECT_EQ(card && card->visible, c.interstitial);
  EXPECT_EQ(GameMenu::AdsCounter(), c.counterAfter);
  // The scene changes either way: at once, or when the advert is closed.
  if (c.interstitial) game.Seconds(2.5);
  game.Frames(5);
  ASSERT_NE(GameMenu::Instance, nullptr);
  EXPECT_TRUE(GameMenu::Instance->IsLevelStartShowing()) << "the game scene was loaded anew";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameMenuAdsTest,
    ::testing::Values(AdsCase{"FirstChange", {"--level", "6", "--ads", "demo"}, 0, false, 1},
                      AdsCase{"SecondChange", {"--level", "6", "--ads", "demo"}, 1, false, 2},
                      AdsCase{"ThirdChangeShowsTheAdvert", {"--level", "6", "--ads", "demo"}, 2, true, 0},
                      AdsCase{"LevelTwelveNeverShowsOne", {"--level", "12", "--ads", "demo"}, 2, false, 3},
                      AdsCase{"TheDesktopHasNoneToShow", {"--level", "6"}, 2, false, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A level file played names its own level in the analytics log, not the level the map would play next
// (a new player's 1): here level 6's file, quit through the pause window.
TEST(GameMenuTest, TheAnalyticsLogNamesTheLevelOfTheBoard) {
  const std::string file = std::string(VELVORIA_DATA_DIR) + "/Levels/Level6.txt";
  testing::GameHarness game({"--level-file", file, "--seed", "7", "--play",
                             "0,1>5,0 press@PauseButton press@OptionsQuit press@QuitOk"});
  ASSERT_TRUE(game.RunUntilQuit());
  std::ifstream log(game.Profile() / "analytics.log");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(text.str().find(" level_quit 6\n"), std::string::npos) << text.str();
  EXPECT_EQ(text.str().find(" level_quit 1\n"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace velvoria
