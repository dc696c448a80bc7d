#pragma once
// Helpers of the map tests: a headless game whose progress is arranged first and which then opens the
// map as the game would; stand-in windows for the menu's fields that other parts of the game fill; and
// a tap on a widget through the real input path.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/SceneManager.h"
#include "game/map/MapMenu.h"
#include "game/model/LevelOptions.h"
#include "game/model/MapSceneOptions.h"
#include "game/model/SceneIndexes.h"
#include "game/progress/PlayerDataManager.h"
#include "support/GameHarness.h"

namespace velvoria::testing {

// A plain window standing in for one the map menu holds a field for.
class StandInWindow : public AnimatedWindow {
 public:
  explicit StandInWindow(std::string name) : AnimatedWindow(std::move(name), {600, 600}) {}
  std::string_view ClassName() const override { return Name(); }
};

// Starts on the title screen with a fresh profile; Arrange() changes progress, then OpenMap() loads the
// map scene, calling `windows` with the scene's canvas and menu right after it is built (before the
// menu's start) so stand-in windows are in their fields when the automatic window is chosen.
class MapRun {
 public:
  explicit MapRun(std::vector<std::string> args = {}) : game(std::move(args)) {
    MapSceneOptions::Reset();
    LevelOptions::LineDestroyerBooster = LevelOptions::CrossDestroyerBooster =
        LevelOptions::ColorBombBooster = false;
    game.Frames(1);
  }

  void OpenMap(std::function<void(engine::Node& canvas, MapMenu& menu)> windows = {}) {
    engine::SceneManager& scenes = game.GetWorld().Scenes();
    const int id = scenes.AddLoadedListener([this, windows](int index) {
      if (index != SceneIndexes::Map || !windows) return;
      engine::Node* canvas = game.Find("MapCanvas");
      auto* menu = dynamic_cast<MapMenu*>(game.Find("MapMenu"));
      if (canvas && menu) windows(*canvas, *menu);
    });
    scenes.LoadScene(SceneIndexes::Map);
    game.Frames(2);
    scenes.RemoveLoadedListener(id);
  }

  MapMenu* Menu() { return MapMenu::Instance; }
  Map* TheMap() { return dynamic_cast<Map*>(game.Find("Map")); }
  LevelButton* Button(int level) { return TheMap() ? TheMap()->ButtonOf(level) : nullptr; }
  int Scene() { return game.GetWorld().Scenes().ActiveSceneIndex(); }

  // A player's tap on the widget's centre, and time for the press animation to run its action.
  void Tap(engine::UiNode& widget) {
    game.TapCanvas(widget.CanvasRect().Centre());
    game.Seconds(0.4);
  }
  bool Tap(const std::string& name) {
    auto* widget = dynamic_cast<engine::UiNode*>(game.Find(name));
    if (!widget) return false;
    Tap(*widget);
    return true;
  }

  GameHarness game;
};

}  // namespace velvoria::testing
