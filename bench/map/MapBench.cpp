// The level map's costs, on the game as the app assembles it, drawn offscreen at 1080x1920:
// - a frame of the map while it scrolls (the windows it opens by itself closed first): the picture moved a
// step (the visibility pass over the 150
//   level buttons and the sections runs), then the frame drawn; the picture sweeps the whole map up and
//   down, so sections come into view and are rasterised as a player's scrolling would have them;
// - from pressing play in the play window of level 6 to the first drawn frame of the level: the scene
//   change through the loading panel, the level's build and its first frame.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/App.h"
#include "bench/support/TempProfile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/board/GameBoard.h"
#include "game/map/MapMenu.h"
#include "game/model/SceneIndexes.h"
#include "game/progress/PlayerDataManager.h"

namespace velvoria {
namespace {

// A headless game on the map with levels up to 75 open.
class MapSession {
 public:
  bool Start(std::string& error) {
    app::ParseResult parsed = app::ParseCommandLine(
        {"--headless", "--scene", "start", "--window", "1080x1920", "--profile", profile_.Path()});
    game_ = std::make_unique<app::Game>(parsed.options);
    if (!game_->Init(error)) return false;
    game_->StepFrame();
    PlayerDataManager::SetLastOpenLevel(75);
    engine::SceneManager& scenes = game_->GetEngine().GetWorld().Scenes();
    scenes.LoadScene(SceneIndexes::Map);
    // Through the loading panel: the frames measured are the map's alone.
    for (int i = 0; i < 600 && (scenes.Loading() || scenes.ActiveSceneIndex() != SceneIndexes::Map); ++i)
      game_->StepFrame();
    for (int i = 0; i < 120; ++i) game_->StepFrame();  // the panel fades out
    // The windows the map opens by itself (the day's quest) are closed: a scroll moves the map alone.
    for (int i = 0; i < 10 && MapMenu::Instance && MapMenu::Instance->CurrentWindow(); ++i) {
      MapMenu::Instance->CloseAllWindows();
      for (int f = 0; f < 60; ++f) game_->StepFrame();
    }
    if (scenes.ActiveSceneIndex() != SceneIndexes::Map || !MapMenu::Instance || !MapMenu::Instance->map) {
      error = "the map did not open";
      return false;
    }
    return true;
  }
  app::Game& Game() { return *game_; }
  Map& TheMap() { return *MapMenu::Instance->map; }

 private:
  bench::TempProfile profile_;
  std::unique_ptr<app::Game> game_;
};

void BM_MapScrollFrame(benchmark::State& state) {
  MapSession session;
  std::string error;
  if (!session.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  Map& map = session.TheMap();
  float offset = map.maxOffsetY;
  float step = -60.0f;  // a quick scroll: 3600 units a second at 60 frames
  for (auto _ : state) {
    offset += step;
    if (offset < -map.maxOffsetY || offset > map.maxOffsetY) step = -step;
    map.SetPictureOffset(offset);
    session.Game().StepFrame();
  }
  state.counters["buttons"] = double(map.levelButtons.size());
  state.counters["frames_per_s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MapScrollFrame)->Unit(benchmark::kMillisecond);

void BM_PlayToFirstLevelFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    MapSession session;
    std::string error;
    if (!session.Start(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    MapMenu& menu = *MapMenu::Instance;
    menu.OnLevelButton(6);
    for (int i = 0; i < 60 && !(menu.windowPlay && menu.windowPlay->IsActive()); ++i)
      session.Game().StepFrame();
    engine::World& world = session.Game().GetEngine().GetWorld();
    state.ResumeTiming();
    menu.OnPlayButton();
    int frames = 0;
    while (world.Scenes().ActiveSceneIndex() != SceneIndexes::Game && frames < 120) {
      session.Game().StepFrame();
      ++frames;
    }
    session.Game().StepFrame();  // the level's first frame, drawn
    state.PauseTiming();
    if (!GameBoard::Instance) state.SkipWithError("the level did not open");
    state.counters["frames"] = double(frames + 1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlayToFirstLevelFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace velvoria

BENCHMARK_MAIN();
