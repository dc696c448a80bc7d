// The level map as the player meets it: scrolling by drag and fling that stops at both ends, buttons
// active only near the screen, locked levels that refuse, the lives shop instead of a level without
// lives, the window that opens on its own, the avatar's walk, the back key, and pictures of it all.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "game/map/MapPreparation.h"
#include "game/model/GameStore.h"
#include "game/progress/LifesManager.h"
#include "map/MapTestSupport.h"

namespace velvoria {
namespace {

using testing::MapRun;
using testing::StandInWindow;

// Fast flings of the finger (down for -1, showing higher levels; up for 1) until the picture stops moving;
// returns the picture's offset.
float FlingUntilStill(MapRun& run, float direction) {
  for (int i = 0; i < 40; ++i) {
    const float before = run.TheMap()->PictureOffset();
    run.game.DragCanvas({0, -500 * direction}, {0, 500 * direction}, 3);
    run.game.Seconds(1.5);
    if (run.TheMap()->PictureOffset() == before) break;
  }
  return run.TheMap()->PictureOffset();
}

TEST(MapTest, DragsAndFlingsScrollThePictureAndStopAtBothEnds) {
  MapRun run;
  run.OpenMap();
  Map* map = run.TheMap();
  ASSERT_NE(map, nullptr);
  ASSERT_GT(map->maxOffsetY, 0);
  EXPECT_FLOAT_EQ(map->PictureOffset(), map->maxOffsetY) << "a new player's map shows its bottom";
  EXPECT_TRUE(run.Button(1)->ActiveSelf());
  EXPECT_FALSE(run.Button(150)->ActiveSelf());

  // A slow drag moves the picture with the finger: pulling it down shows higher levels.
  run.game.PressCanvas({0, 300});
  run.game.Frames(1);
  for (int i = 1; i <= 10; ++i) {
    run.game.MoveCanvas({0, 300.0f - 40.0f * i});
    run.game.Frames(1);
  }
  run.game.Frames(20);
  run.game.ReleaseCanvas({0, -100});
  run.game.Frames(2);
  EXPECT_NEAR(map->PictureOffset(), map->maxOffsetY - 400, 30);

  // Flings carry on after the release and end at the top, where the last level shows.
  EXPECT_FLOAT_EQ(FlingUntilStill(run, -1), -map->maxOffsetY);
  EXPECT_TRUE(run.Button(150)->ActiveSelf());
  EXPECT_FALSE(run.Button(1)->ActiveSelf());
  // Only what is near the screen is switched on: the buttons and scenery sections far below are off.
  int sectionsOn = 0;
  for (engine::Image* section : map->sections) sectionsOn += section->ActiveSelf() ? 1 : 0;
  EXPECT_LE(sectionsOn, 2);
  EXPECT_FLOAT_EQ(FlingUntilStill(run, 1), map->maxOffsetY);
  EXPECT_TRUE(run.Button(1)->ActiveSelf());
}

// The mouse wheel scrolls the map (a notch up shows higher levels), but not behind an open window; a
// drag beside the picture's column on a wide window scrolls it too.
TEST(MapTest, TheMouseWheelAndDragsBesideThePictureScrollIt) {
  MapRun run({"--window", "1600x900"});
  PlayerDataManager::SetLastOpenLevel(40);
  // The quests seen already, so no window opens on its own over the map.
  GameStore::Active().WriteFlag(StoreKeys::ShowQuests, false);
  run.OpenMap();
  Map* map = run.TheMap();
  const float start = map->PictureOffset();
  run.game.GetEngine().QueueInput([](engine::Input& input) { input.TurnWheel(2); });
  run.game.Frames(1);
  EXPECT_FLOAT_EQ(map->PictureOffset(), start - 2 * Map::kWheelStep);
  const float half = map->CanvasRect().Size().x * 0.5f;
  ASSERT_GT(half, 900) << "a wide window leaves room beside the column";
  run.game.DragCanvas({half - 100, 0}, {half - 100, -300}, 10);
  run.game.Frames(30);
  EXPECT_LT(map->PictureOffset(), start - 2 * Map::kWheelStep - 200) << "the drag pulled the picture down";
  map->CentreOn(*run.Button(40));
  run.game.Frames(1);
  const float before = map->PictureOffset();
  run.Tap(*run.Button(40));
  run.game.Seconds(0.6);
  ASSERT_NE(run.Menu()->CurrentWindow(), nullptr);
  run.game.GetEngine().QueueInput([](engine::Input& input) { input.TurnWheel(-3); });
  run.game.Frames(1);
  EXPECT_FLOAT_EQ(map->PictureOffset(), before);
}

// The keyboard scrolls it too: a page at a time, and a wheel step for each arrow that the focus cannot
// follow (no button that way on screen), so the focus climbs the path with the picture.
TEST(MapTest, PageKeysAndArrowsTheFocusCannotFollowScrollIt) {
  MapRun run;
  PlayerDataManager::SetLastOpenLevel(40);
  GameStore::Active().WriteFlag(StoreKeys::ShowQuests, false);
  run.OpenMap();
  Map* map = run.TheMap();
  map->CentreOn(*run.Button(40));
  run.game.Frames(1);
  const float start = map->PictureOffset();
  run.game.Key("PageUp");
  run.game.Frames(1);
  EXPECT_LT(map->PictureOffset(), start - 2 * Map::kWheelStep) << "a screen up, towards higher levels";
  run.game.Key("PageDown");
  run.game.Frames(1);
  EXPECT_FLOAT_EQ(map->PictureOffset(), start);
  for (int i = 0; i < 30; ++i) {
    run.game.Key("Up");
    run.game.Frames(1);
  }
  EXPECT_LT(map->PictureOffset(), start - Map::kWheelStep) << "the arrows went on past the screen's top";
  map->CentreOn(*run.Button(40));
  run.game.Frames(1);
  run.Tap(*run.Button(40));
  run.game.Seconds(0.6);
  ASSERT_NE(run.Menu()->CurrentWindow(), nullptr);
  const float before = map->PictureOffset();
  run.game.Key("PageDown");
  run.game.Frames(1);
  EXPECT_FLOAT_EQ(map->PictureOffset(), before) << "not under a window";
}

// The visibility pass: a button is on while its height on screen is within 150 units of the view.
TEST(MapTest, ButtonsAreActiveOnlyNearTheScreenWhereverThePictureStands) {
  MapRun run;
  PlayerDataManager::SetLastOpenLevel(60);
  run.OpenMap();
  Map* map = run.TheMap();
  for (float offset : {map->maxOffsetY, 0.0f, -map->maxOffsetY * 0.5f, -map->maxOffsetY}) {
    map->SetPictureOffset(offset);
    run.game.Frames(1);
    const engine::Rect view = map->scroll->CanvasRect();
    for (LevelButton* button : map->levelButtons) {
      const float bottom = map->mapImage->CanvasRect().min.y;
      const float y = bottom + button->AnchoredPosition().y - view.min.y;
      EXPECT_EQ(button->ActiveSelf(), y > -150 && y < view.Size().y + 150)
          << button->Name() << " at " << offset;
    }
  }
}

std::vector<std::size_t> ActiveSections(const Map& map) {
  std::vector<std::size_t> active;
  for (std::size_t i = 0; i < map.sections.size(); ++i)
    if (map.sections[i]->ActiveSelf()) active.push_back(i);
  return active;
}

// The scenery sections are screen-sized pictures: the map is built standing where it opens, with only
// the sections on screen there active (none elsewhere is ever drawn), and a sweep over the whole map
// keeps no more of them than the sprite cache's six screens.
TEST(MapTest, OnlyTheScenerySectionsOnScreenAreDrawnAndKept) {
  MapRun run({"--window", "1080x1920"});
  PlayerDataManager::SetLastOpenLevel(60);
  std::vector<std::size_t> activeWhenBuilt;
  float offsetWhenBuilt = 0;
  run.OpenMap([&](engine::Node&, MapMenu& menu) {
    if (!menu.map) return;
    activeWhenBuilt = ActiveSections(*menu.map);
    offsetWhenBuilt = menu.map->PictureOffset();
  });
  Map* map = run.TheMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(offsetWhenBuilt, map->PictureOffset()) << "built where it opens";
  EXPECT_EQ(activeWhenBuilt, ActiveSections(*map)) << "sections active before the map was laid out";
  ASSERT_NE(map, nullptr);
  engine::Renderer* renderer = run.game.GetEngine().GetRenderer();
  ASSERT_NE(renderer, nullptr);
  const std::size_t screen = 1080u * 1920u * 4u;
  std::size_t most = 0;
  for (float offset = map->maxOffsetY; offset > -map->maxOffsetY; offset -= 400.0f) {
    map->SetPictureOffset(offset);
    run.game.Frames(1);
    int active = 0;
    for (engine::Image* section : map->sections) active += section->ActiveSelf() ? 1 : 0;
    EXPECT_LE(active, 3) << "at " << offset;
    most = std::max(most, renderer->SpriteTextureBytes());
  }
  EXPECT_LE(most, 6 * screen + screen);  // a frame may add a section before the cache trims
}

// The sections the map opens on can be told before it is built (so their pictures are read while it
// loads): the same as the map shows, wherever the newest level puts it and however tall the window.
TEST(MapTest, TheSectionsTheMapOpensOnAreKnownBeforeItIsBuilt) {
  struct Row {
    int lastOpenLevel;
    const char* window;
  };
  const Row rows[] = {{1, "1080x1920"}, {60, "1080x1920"}, {97, "540x960"},  {150, "1080x1920"},
                      {151, "540x960"}, {60, "1200x1600"}, {60, "720x1600"}, {0, "1080x1920"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.lastOpenLevel) + " in " + row.window);
    MapRun run({"--window", row.window});
    PlayerDataManager::SetLastOpenLevel(row.lastOpenLevel);
    run.OpenMap();
    Map* map = run.TheMap();
    ASSERT_NE(map, nullptr);
    const float viewHeight = run.game.GetEngine().GetCamera().VisibleCanvasHalfExtent().y * 2.0f;
    const std::vector<std::size_t> told =
        Map::SectionsShownAt(map->Layout(), PlayerDataManager::LastOpenLevel(), viewHeight);
    std::vector<std::size_t> sorted = told;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_FALSE(sorted.empty());
    EXPECT_EQ(sorted, ActiveSections(*map));
  }
}

// The map's preparation, given the screen, asks for the textures of the sections the map opens on,
// each once and each in a piece of its own after the level files, at their size on the canvas.
TEST(MapTest, ThePreparationAsksForTheSectionsTheMapOpensOn) {
  MapRun run({"--window", "1080x1920"});
  PlayerDataManager::SetLastOpenLevel(97);
  std::vector<std::string> asked;
  std::vector<engine::Vec2> sizes;
  MapPreparation::Screen screen;
  screen.viewHeight = 1920;
  screen.prepareSprite = [&](const std::string& sprite, engine::Vec2 size) {
    asked.push_back(sprite);
    sizes.push_back(size);
  };
  int pieces = 0;
  std::size_t askedBeforeLast = 0;
  for (float done = 0; done < 1.0f && pieces < 100; ++pieces) {
    askedBeforeLast = asked.size();
    done = MapPreparation::Step(&screen);
    EXPECT_LE(asked.size(), askedBeforeLast + 1) << "one section a piece";
  }
  const std::optional<MapPreparation::Prepared> prepared = MapPreparation::Take();
  ASSERT_TRUE(prepared && prepared->layout);
  EXPECT_EQ(prepared->hardness.size(), prepared->layout->levels.size());
  std::vector<std::string> expected;
  for (std::size_t i : Map::SectionsShownAt(*prepared->layout, 97, 1920))
    expected.push_back(prepared->layout->sections[i].sprite);
  std::sort(asked.begin(), asked.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(asked, expected);
  for (const engine::Vec2 size : sizes) EXPECT_EQ(size.x, prepared->layout->width);
  // Without a screen it prepares no texture and reads the same.
  asked.clear();
  EXPECT_EQ(MapPreparation::ReadAll().hardness.size(), prepared->layout->levels.size());
  EXPECT_TRUE(asked.empty());
}

TEST(MapTest, LockedLevelsRefuseAndOpenLevelsOpenThePlayWindowWithTheirMission) {
  MapRun run;
  PlayerDataManager::SetLastOpenLevel(6);
  run.OpenMap();
  LevelButton* locked = run.Button(7);
  ASSERT_NE(locked, nullptr);
  EXPECT_FALSE(locked->Interactable());
  EXPECT_EQ(locked->levelText->text, "") << "a locked level shows no number";
  EXPECT_EQ(locked->sprite, "map_level_normal_locked");
  run.Tap(*locked);
  run.game.Seconds(0.6);
  EXPECT_EQ(run.Menu()->CurrentWindow(), nullptr);
  EXPECT_EQ(LevelOptions::Level(), 1);

  run.Tap(*run.Button(6));
  run.game.Seconds(0.6);
  PlayWindow* window = run.Menu()->windowPlay.Get();
  ASSERT_EQ(run.Menu()->CurrentWindow(), window);
  EXPECT_EQ(LevelOptions::Level(), 6);
  EXPECT_EQ(window->missionText->Key(), "DestroyRunesMission");
}

// No lives: a level button opens the lives shop, not the play window; with the shop still missing from
// the scene, nothing opens.
TEST(MapTest, WithoutLivesALevelButtonAsksForTheLivesShop) {
  for (bool shop : {true, false}) {
    SCOPED_TRACE(shop ? "with a lives shop" : "without one");
    MapRun run;
    PlayerDataManager::SetLastOpenLevel(3);
    ASSERT_NE(LifesManager::Instance, nullptr);
    LifesManager::Instance->SetLifes(0);
    LifesManager::Instance->SetLifeSpendTime(LifesManager::Instance->GetClock().Now());
    run.OpenMap([shop](engine::Node& canvas, MapMenu& menu) {
      // The scene's own lives shop, or none at all.
      if (shop)
        menu.windowLifesShop = canvas.AddChild<StandInWindow>("WindowLifeShop");
      else
        menu.windowLifesShop = {};
    });
    run.Tap(*run.Button(2));
    run.game.Seconds(0.6);
    AnimatedWindow* open = run.Menu()->CurrentWindow();
    if (shop) {
      ASSERT_NE(open, nullptr);
      EXPECT_EQ(open->Name(), "WindowLifeShop");
    } else {
      EXPECT_EQ(open, nullptr);
    }
    EXPECT_EQ(LevelOptions::Level(), 1) << "the level to play is not changed";
  }
}

// The window that opens on its own, by the map's rules; each row's flag is written as it is chosen.
TEST(MapTest, TheWindowThatOpensOnItsOwnFollowsTheMapsRules) {
  struct Case {
    const char* what;
    int lastOpenLevel;
    int playLevel;
    bool afterNewLevel;
    bool showPlayWindow;
    bool videoPanelShown;
    const char* opens;  // empty: none
    float delay;
  };
  const Case cases[] = {
      {"a fresh install opens nothing", 1, 1, false, false, false, "", 0.5f},
      {"level 5 reached opens the video rewards", 5, 4, false, false, false, "WindowVideoRewards", 0.5f},
      {"...but only once", 5, 4, false, false, true, "", 0.5f},
      {"beating level 4 opens them after the walk", 5, 4, true, false, false, "WindowVideoRewards", 1.5f},
      {"quests once they unlock", 8, 7, true, false, true, "WindowQuests", 1.5f},
      {"the next level's play window when asked for", 4, 3, true, true, false, "PlayWindow", 1.5f},
      {"beating the last level opens the game-complete window at once", 150, 150, true, true, false,
       "WindowGameComplete", 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MapRun run;
    PlayerDataManager::SetLastOpenLevel(c.lastOpenLevel);
    PlayerDataManager::SetVideoPanelShown(c.videoPanelShown);
    LevelOptions::SetLevel(c.playLevel);
    MapSceneOptions::AfterNewLevelComplete = c.afterNewLevel;
    MapSceneOptions::ShowPlayWindow = c.showPlayWindow;
    run.OpenMap([](engine::Node& canvas, MapMenu& menu) {
      menu.windowVideoRewards = canvas.AddChild<StandInWindow>("WindowVideoRewards");
      menu.windowQuests = canvas.AddChild<StandInWindow>("WindowQuests");
      menu.windowGameComlete = canvas.AddChild<StandInWindow>("WindowGameComplete");
    });
    EXPECT_FALSE(MapSceneOptions::AfterNewLevelComplete) << "the map reads the flags once";
    EXPECT_FALSE(MapSceneOptions::ShowPlayWindow);
    if (c.delay > 0.1f) {
      run.game.Seconds(c.delay - 0.1);
      EXPECT_EQ(run.Menu()->CurrentWindow(), nullptr) << "not before its delay";
    }
    run.game.Seconds(0.2);
    EXPECT_EQ(run.Menu()->vieoRewardButton->ActiveSelf(), c.lastOpenLevel > 4) << "the video rewards' button";
    AnimatedWindow* open = run.Menu()->CurrentWindow();
    EXPECT_EQ(open ? open->Name() : std::string(), c.opens);
    const std::string opens = c.opens;
    if (opens == "WindowVideoRewards") {
      EXPECT_TRUE(PlayerDataManager::VideoPanelShown());
    }
    if (opens == "WindowQuests") {
      EXPECT_FALSE(GameStore::Active().ReadFlag(StoreKeys::ShowQuests));
    }
    if (opens == "PlayWindow") {
      EXPECT_EQ(LevelOptions::Level(), c.lastOpenLevel);
    }
  }
}

TEST(MapTest, AfterANewLevelTheAvatarWalksFromTheBeatenLevelToTheNewOne) {
  MapRun run;
  PlayerDataManager::SetLastOpenLevel(9);
  LevelOptions::SetLevel(8);
  MapSceneOptions::AfterNewLevelComplete = true;
  run.OpenMap();
  Map* map = run.TheMap();
  const engine::Vec2 from = map->AvatarPosition(8), to = map->AvatarPosition(9);
  EXPECT_LT((map->playerAvatar->AnchoredPosition() - from).Length(), 30.0f)
      << "it starts on the beaten level";
  run.game.Seconds(0.5);
  const engine::Vec2 halfway = map->playerAvatar->AnchoredPosition();
  EXPECT_GT((halfway - from).Length(), 20.0f);
  EXPECT_GT((to - halfway).Length(), 20.0f);
  run.game.Seconds(0.6);
  EXPECT_EQ(map->playerAvatar->AnchoredPosition(), to);
  EXPECT_FALSE(map->playerAvatar->Moving());
}

// With every level beaten the newest open level lies beyond the map: the avatar stands on the last
// level, which is on screen, rather than in the middle of the picture.
TEST(MapTest, WithTheGameBeatenTheAvatarStandsOnTheLastLevel) {
  MapRun run;
  PlayerDataManager::SetLastOpenLevel(151);
  run.OpenMap();
  Map* map = run.TheMap();
  LevelButton* last = run.Button(150);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(map->playerAvatar->AnchoredPosition(), last->AnchoredPosition() + Avatar::kOffset);
  EXPECT_TRUE(last->ActiveSelf());
  EXPECT_TRUE(map->scroll->CanvasRect().Contains(last->CanvasRect().Centre()));
}

// The quest window's play button closes it and goes on to the newest level: its play window, or the
// lives shop without lives. A press while the window still slides in is dropped, so closing the window
// later opens nothing.
TEST(MapTest, TheQuestWindowsPlayButtonGoesToTheNewestLevel) {
  for (bool lives : {true, false}) {
    SCOPED_TRACE(lives ? "with lives" : "without lives");
    MapRun run({"--now", "2024-07-01T10:00:00"});
    PlayerDataManager::SetLastOpenLevel(9);
    if (!lives) {
      LifesManager::Instance->SetLifes(0);
      LifesManager::Instance->SetLifeSpendTime(LifesManager::Instance->GetClock().Now());
    }
    run.OpenMap();
    MapMenu& menu = *run.Menu();
    run.game.Seconds(1.2);  // the quest window opens on its own at level 8 and on
    ASSERT_NE(menu.CurrentWindow(), nullptr);
    ASSERT_EQ(menu.CurrentWindow(), menu.windowQuests.Get());
    auto* play = dynamic_cast<engine::UiNode*>(run.game.Find("QuestsPlayButton"));
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->visible);
    run.Tap(*play);
    run.game.Seconds(1.5);
    ASSERT_NE(menu.CurrentWindow(), nullptr);
    EXPECT_FALSE(menu.windowQuests->IsOpen());
    if (lives) {
      EXPECT_EQ(menu.CurrentWindow(), menu.windowPlay.Get());
      EXPECT_EQ(LevelOptions::Level(), 9);
    } else {
      EXPECT_EQ(menu.CurrentWindow(), menu.windowLifesShop.Get());
    }
  }
  MapRun run({"--now", "2024-07-01T10:00:00"});
  PlayerDataManager::SetLastOpenLevel(9);
  GameStore::Active().WriteFlag(StoreKeys::ShowQuests, false);
  run.OpenMap();
  MapMenu& menu = *run.Menu();
  auto* questsButton = dynamic_cast<engine::UiNode*>(run.game.Find("QuestsButton"));
  ASSERT_NE(questsButton, nullptr);
  run.game.TapCanvas(questsButton->CanvasRect().Centre());
  for (int frame = 0; frame < 60 && !menu.IsWindowsMoving(); ++frame) run.game.Frames(1);
  ASSERT_TRUE(menu.IsWindowsMoving());
  menu.OnQuestsPlayeButton();  // while it slides in
  run.game.Seconds(1.0);
  ASSERT_EQ(menu.CurrentWindow(), menu.windowQuests.Get());
  menu.CloseCurrentWindow();
  run.game.Seconds(1.5);
  EXPECT_EQ(menu.CurrentWindow(), nullptr) << "the dropped press opens no level later";
}

// On the desktop, which never has an ad, the gold shop still opens from the gold button and from the
// bag's gold plus, and gives its gold there; it does not open on its own (that offer is the video's).
TEST(MapTest, WithoutAdsTheGoldShopOpensFromItsButtons) {
  MapRun run({"--now", "2024-07-01T10:00:00"});
  PlayerDataManager::SetLastOpenLevel(23);
  GameStore::Active().WriteFlag(StoreKeys::ShowQuests, false);
  run.OpenMap();
  MapMenu& menu = *run.Menu();
  run.game.Seconds(1.0);
  ASSERT_EQ(menu.CurrentWindow(), nullptr);
  EXPECT_FALSE(PlayerDataManager::ShopWindowShown());
  ASSERT_TRUE(run.Tap("GoldButton"));
  run.game.Seconds(0.6);
  ASSERT_EQ(menu.CurrentWindow(), menu.windowGoldShop.Get());
  const int gold = PlayerDataManager::Gold();
  ASSERT_TRUE(run.Tap("GoldVideoButton"));
  EXPECT_EQ(PlayerDataManager::Gold(), gold + 5);
  menu.CloseCurrentWindow();
  run.game.Seconds(0.8);
  ASSERT_EQ(menu.CurrentWindow(), nullptr);
  ASSERT_TRUE(run.Tap("GoldButton"));
  run.game.Seconds(0.6);
  EXPECT_EQ(menu.CurrentWindow(), menu.windowGoldShop.Get()) << "again, to say when the next gold comes";
  menu.CloseCurrentWindow();
  run.game.Seconds(0.8);
  ASSERT_TRUE(run.Tap("BagButton"));
  run.game.Seconds(0.6);
  ASSERT_EQ(menu.CurrentWindow(), menu.windowBag.Get());
  ASSERT_TRUE(run.Tap("AddGoldButton"));
  run.game.Seconds(0.6);
  EXPECT_EQ(menu.CurrentWindow(), menu.windowGoldShop.Get());
}

TEST(MapTest, TheBackKeyClosesTheTopWindowThenAsksToQuit) {
  MapRun run;
  run.OpenMap([](engine::Node& canvas, MapMenu& menu) {
    menu.windowOptions = canvas.AddChild<StandInWindow>("WindowOptions");
    menu.windowHelp = canvas.AddChild<StandInWindow>("WindowHelp");
    menu.windowQuit = canvas.AddChild<StandInWindow>("WindowQuit");
  });
  MapMenu& menu = *run.Menu();
  ASSERT_TRUE(run.Tap("OptionsButton"));
  run.game.Seconds(0.6);
  menu.OnHelpButton();
  run.game.Seconds(0.6);
  ASSERT_EQ(menu.Stack().size(), 2u);
  for (const auto& button : menu.mapButtons) EXPECT_EQ(button->LastClip().rfind("Hide", 0), 0u);
  run.game.Back();
  run.game.Seconds(0.6);
  ASSERT_EQ(menu.Stack().size(), 1u);
  EXPECT_EQ(menu.CurrentWindow()->Name(), "WindowOptions");
  run.game.Back();
  run.game.Seconds(0.6);
  EXPECT_TRUE(menu.Stack().empty());
  for (const auto& button : menu.mapButtons) EXPECT_EQ(button->LastClip().rfind("Show", 0), 0u);
  run.game.Back();
  run.game.Seconds(0.6);
  ASSERT_NE(menu.CurrentWindow(), nullptr);
  EXPECT_EQ(menu.CurrentWindow()->Name(), "WindowQuit");
}

// Closing the game's window (or Ctrl+Q) on the map asks through the quit window; asked again while it
// is open, or with no quit window in the scene, the game ends.
TEST(MapTest, ClosingTheWindowAsksThroughTheQuitWindowFirst) {
  for (bool quitWindow : {true, false}) {
    SCOPED_TRACE(quitWindow ? "with a quit window" : "without one");
    MapRun run;
    run.OpenMap([quitWindow](engine::Node& canvas, MapMenu& menu) {
      // The map has its quit window; a map without one is the other case.
      if (quitWindow)
        menu.windowQuit = canvas.AddChild<StandInWindow>("WindowQuit");
      else
        menu.windowQuit = engine::NodeRef<AnimatedWindow>();
    });
    run.game.GetEngine().PlayerAsksToQuit();
    run.game.Seconds(0.6);
    EXPECT_EQ(run.game.GetEngine().QuitRequested(), !quitWindow);
    if (!quitWindow) continue;
    ASSERT_NE(run.Menu()->CurrentWindow(), nullptr);
    EXPECT_EQ(run.Menu()->CurrentWindow()->Name(), "WindowQuit");
    run.game.GetEngine().PlayerAsksToQuit();
    EXPECT_TRUE(run.game.GetEngine().QuitRequested());
  }
}

// A level button's look: its difficulty's open or locked picture, its stars.
TEST(MapTest, LevelButtonsShowTheirDifficultyLockAndStars) {
  MapRun run;
  PlayerDataManager::SetLastOpenLevel(20);
  PlayerDataManager::SetLevelStars(1, 1);
  PlayerDataManager::SetLevelStars(2, 2);
  PlayerDataManager::SetLevelStars(3, 3);
  run.OpenMap();
  struct Case {
    int level;
    const char* sprite;
    int stars;
  };
  const Case cases[] = {{1, "map_level_normal", 1},        {2, "map_level_normal", 2},
                        {3, "map_level_normal", 3},        {10, "map_level_normal", 0},
                        {20, "map_level_hard", 0},         {30, "map_level_hard_locked", 0},
                        {21, "map_level_normal_locked", 0}};
  for (const Case& c : cases) {
    LevelButton* b = run.Button(c.level);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->sprite, c.sprite) << c.level;
    EXPECT_EQ(b->star1->ActiveSelf(), c.stars > 0) << c.level;
    EXPECT_EQ(b->star2->ActiveSelf(), c.stars > 1) << c.level;
    EXPECT_EQ(b->star3->ActiveSelf(), c.stars > 2) << c.level;
  }
}

// A script presses a level by name even when it is far off screen: the map scrolls it into view.
TEST(MapTest, ScriptsPressLevelButtonsByName) {
  MapRun run({"--scene", "map", "--play", "press@Level30"});
  PlayerDataManager::SetLastOpenLevel(40);
  run.OpenMap();
  run.game.Seconds(3);
  ASSERT_NE(run.Menu(), nullptr);
  EXPECT_EQ(LevelOptions::Level(), 30);
  EXPECT_EQ(run.Menu()->CurrentWindow(), run.Menu()->windowPlay.Get());
}

#ifdef MAP_TEST_OUTPUT
// The title screen with its loading bar part way, on the way to the map.
TEST(MapTest, PictureOfTheTitleLoadingTheMap) {
  std::filesystem::create_directories(MAP_TEST_OUTPUT);
  MapRun run({"--window", "1080x1920"});
  PlayerDataManager::SetLastOpenLevel(12);
  auto* play = dynamic_cast<engine::UiNode*>(run.game.Find("PlayButton"));
  ASSERT_NE(play, nullptr);
  run.game.TapCanvas(play->CanvasRect().Centre());
  auto* panel = dynamic_cast<LoadingPanel*>(run.game.Find("LoadingPanel"));
  for (int i = 0; i < 10 && panel && panel->loadingSlider->Value() < 0.4f; ++i) run.game.Frames(1);
  ASSERT_EQ(run.Scene(), SceneIndexes::Start);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_TRUE(run.game.Screenshot(std::filesystem::path(MAP_TEST_OUTPUT) / "title_loading_1080x1920.png"));
}

// Pictures of the map at the bottom, in the middle and at the top, at three window shapes.
TEST(MapTest, PicturesOfTheMap) {
  std::filesystem::create_directories(MAP_TEST_OUTPUT);
  for (const char* window : {"540x960", "1080x1920", "1600x900"}) {
    MapRun run({"--window", window});
    PlayerDataManager::SetLastOpenLevel(75);
    for (int level = 1; level < 75; ++level) PlayerDataManager::SetLevelStars(level, 1 + level % 3);
    run.OpenMap();
    Map* map = run.TheMap();
    const std::pair<const char*, float> places[] = {
        {"bottom", map->maxOffsetY}, {"middle", 0.0f}, {"top", -map->maxOffsetY}};
    for (auto [where, offset] : places) {
      map->SetPictureOffset(offset);
      run.game.Frames(3);
      EXPECT_TRUE(run.game.Screenshot(std::filesystem::path(MAP_TEST_OUTPUT) /
                                      (std::string("map_") + where + "_" + window + ".png")));
    }
    map->CentreOn(*run.Button(40));
    run.game.Frames(1);
    run.Tap(*run.Button(40));
    run.game.Seconds(0.8);
    EXPECT_TRUE(run.game.Screenshot(std::filesystem::path(MAP_TEST_OUTPUT) /
                                    (std::string("play_window_") + window + ".png")));
  }
}
#endif

}  // namespace
}  // namespace velvoria
