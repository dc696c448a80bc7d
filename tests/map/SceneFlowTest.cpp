// The way into a level as a player takes it: the title screen's play button, the loading panel with the
// load's progress, level 1 at once for a new player, the map for a returning one, a level button, the
// play window and its play button.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "game/board/GameBoard.h"
#include "game/map/PlayButton.h"
#include "game/progress/LifesManager.h"
#include "game/ui/GameMenu.h"
#include "map/MapTestSupport.h"

namespace velvoria {
namespace {

using testing::MapRun;

// Presses the title's play button and follows the loading panel until the next scene is there; the
// bar's values on the way, in order.
std::vector<float> PressPlayAndLoad(MapRun& run) {
  std::vector<float> bar;
  auto* play = dynamic_cast<engine::UiNode*>(run.game.Find("PlayButton"));
  EXPECT_NE(play, nullptr);
  if (!play) return bar;
  run.game.TapCanvas(play->CanvasRect().Centre());
  for (int frame = 0; frame < 30 && run.Scene() == SceneIndexes::Start; ++frame) {
    if (auto* panel = dynamic_cast<LoadingPanel*>(run.game.Find("LoadingPanel"));
        panel && panel->ActiveSelf())
      bar.push_back(panel->loadingSlider->Value());
    run.game.Frames(1);
  }
  run.game.Frames(2);
  return bar;
}

TEST(SceneFlowTest, ANewPlayerGoesFromTheTitleStraightIntoLevelOneThroughTheLoadingPanel) {
  MapRun run;
  LevelOptions::ColorBombBooster = true;  // left over from nothing: play clears the picks
  const std::vector<float> bar = PressPlayAndLoad(run);
  ASSERT_FALSE(bar.empty()) << "the loading panel shows while the level loads";
  for (std::size_t i = 1; i < bar.size(); ++i) EXPECT_GE(bar[i], bar[i - 1]) << "the bar only fills";
  EXPECT_EQ(run.Scene(), SceneIndexes::Game);
  ASSERT_NE(GameBoard::Instance, nullptr);
  EXPECT_EQ(LevelOptions::Level(), 1);
  EXPECT_FALSE(LevelOptions::ColorBombBooster);
}

TEST(SceneFlowTest, AReturningPlayerLandsOnTheMapWithTheAvatarOnTheNewestLevel) {
  MapRun run;
  PlayerDataManager::SetLastOpenLevel(12);
  const std::vector<float> bar = PressPlayAndLoad(run);
  ASSERT_EQ(run.Scene(), SceneIndexes::Map);
  // The bar follows the map's own reading (its layout, then the level files a piece at a time).
  std::vector<float> steps = bar;
  steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
  EXPECT_GE(steps.size(), 5u);
  EXPECT_GT(bar.back(), 0.5f);
  LevelButton* newest = run.Button(12);
  ASSERT_NE(newest, nullptr);
  EXPECT_TRUE(newest->ActiveInHierarchy());
  const engine::Rect view = run.TheMap()->CanvasRect();
  EXPECT_TRUE(view.Contains(newest->CanvasRect().Centre())) << "the newest level is on screen";
  EXPECT_EQ(run.TheMap()->playerAvatar->AnchoredPosition(), newest->AnchoredPosition() + Avatar::kOffset);
  EXPECT_TRUE(newest->currentGlow->ActiveSelf());
  EXPECT_TRUE(newest->Interactable());
  EXPECT_FALSE(run.Button(13)->Interactable());
}

// Only the first title screen of a run pops its play button in.
TEST(SceneFlowTest, TheTitlesPlayButtonAnimatesOnTheFirstTitleScreenOnly) {
  PlayButton::gameJustStarted = true;  // as when the process starts
  MapRun run;
  run.game.Frames(1);
  auto* first = dynamic_cast<PlayButton*>(run.game.Find("PlayButton"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->anim, nullptr);
  EXPECT_TRUE(first->anim->IsPlaying());
  EXPECT_FALSE(PlayButton::gameJustStarted);
  run.game.GetWorld().Scenes().LoadScene(SceneIndexes::Start);
  run.game.Frames(3);
  auto* again = dynamic_cast<PlayButton*>(run.game.Find("PlayButton"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->anim, nullptr);
}

// The loading bar is the load's reported progress over 0.85: full from 0.85 on.
TEST(SceneFlowTest, TheLoadingBarIsFullFromEightyFivePercentOn) {
  const std::pair<float, float> cases[] = {
      {0.0f, 0.0f}, {0.425f, 0.5f}, {0.85f, 1.0f}, {0.9f, 1.0f}, {1.0f, 1.0f}};
  for (auto [progress, value] : cases) EXPECT_FLOAT_EQ(LoadingPanel::BarValue(progress), value) << progress;
}

// Level 6 leaves the line destroyer free: picked in the play window, it is on the board at the start.
TEST(SceneFlowTest, APickedStartBoosterIsOnTheBoardOfTheLevelThePlayWindowStarts) {
  MapRun run;
  PlayerDataManager::SetLastOpenLevel(6);
  PlayerDataManager::SetLineDestroyers(2);
  run.OpenMap();
  ASSERT_NE(run.Button(6), nullptr);
  run.Tap(*run.Button(6));
  PlayWindow* window = run.Menu()->windowPlay.Get();
  ASSERT_NE(window, nullptr);
  run.game.Seconds(0.6);
  ASSERT_TRUE(window->IsActive());
  EXPECT_EQ(LevelOptions::Level(), 6);
  ASSERT_TRUE(run.Tap("LineBooster"));
  EXPECT_TRUE(LevelOptions::LineDestroyerBooster);
  ASSERT_TRUE(run.Tap("PlayLevelButton"));
  run.game.Frames(10);
  ASSERT_EQ(run.Scene(), SceneIndexes::Game);
  ASSERT_NE(GameBoard::Instance, nullptr);
  GameBoard& board = *GameBoard::Instance;
  EXPECT_EQ(board.LevelNumber(), 6);
  run.game.Seconds(3);  // the board fills
  int lines = 0;
  for (int x = 0; x < board.MatrixWidth(); ++x)
    for (int y = 0; y < board.MatrixHeight(); ++y)
      if (const HexaCell* cell = board.CellAt(x, y);
          cell && cell->Item && cell->Item->Type() == ItemType::LINE_DESTROYER)
        ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_EQ(PlayerDataManager::LineDestroyers(), 2) << "paid at the first move, not before";
}

// The game scene's play window (try again): the level's mission and boosters again; play restarts the
// level through the loading panel, closing leads to the map.
TEST(SceneFlowTest, TheGameScenesPlayWindowRestartsTheLevelOrLeadsToTheMap) {
  for (bool play : {true, false}) {
    SCOPED_TRACE(play ? "play" : "close");
    testing::GameHarness game({"--level", "6"});
    game.Seconds(4);  // past the level-start banner
    GameMenu* menu = GameMenu::Instance;
    ASSERT_NE(menu, nullptr);
    menu->OnTryAgainButton();
    game.Seconds(0.6);
    auto* window = dynamic_cast<PlayWindow*>(menu->playWindow.Get());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsActive());
    EXPECT_EQ(window->missionText->Key(), "DestroyRunesMission");
    auto* button = dynamic_cast<engine::UiNode*>(game.Find(play ? "PlayLevelButton" : "PlayWindowClose"));
    ASSERT_NE(button, nullptr);
    game.TapCanvas(button->CanvasRect().Centre());
    bool panelShown = false;
    for (int frame = 0;
         frame < 60 && game.GetWorld().Scenes().ActiveSceneIndex() == SceneIndexes::Game && !panelShown;
         ++frame) {
      auto* panel = dynamic_cast<LoadingPanel*>(game.Find("LoadingPanel"));
      panelShown = panel && panel->ActiveSelf() && panel->asyncOperation;
      game.Frames(1);
    }
    EXPECT_TRUE(panelShown) << "the scene change shows the loading panel";
    game.Seconds(1);
    EXPECT_EQ(game.GetWorld().Scenes().ActiveSceneIndex(), play ? SceneIndexes::Game : SceneIndexes::Map);
  }
}

}  // namespace
}  // namespace velvoria
