// The board's costs: setting up a level's board (cells, blockers, borders, start items), and one
// frame of the game scene drawn offscreen against a frame of an empty scene as the baseline.

#include <benchmark/benchmark.h>

#include "engine/core/ObjectPool.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "game/board/BoardTemplates.h"
#include "game/board/GameBoard.h"
#include "game/scenes/GameScene.h"
#include "game/model/LevelsDataManager.h"

namespace velvoria {
namespace {

void BM_BoardSetUp(benchmark::State& state) {
  const auto level = LevelsDataManager::GetLevelInfo(static_cast<int>(state.range(0)));
  if (!level) {
    state.SkipWithError("the level file is missing");
    return;
  }
  engine::ManualClock clock;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    auto& pool = world->SceneRoot().AddChild<engine::ObjectPool>();
    RegisterBoardPools(pool);
    auto& board = world->SceneRoot().AddChild<GameBoard>();
    SetUpBoardTemplates(board);
    board.pool = &pool;
    board.SetSeed(1);
    board.UseLevel(*level, static_cast<int>(state.range(0)));
    state.ResumeTiming();
    world->Step(clock.NextFrameTicks());  // the board's first frame sets it up
    benchmark::DoNotOptimize(board.IsBuilt());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BoardSetUp)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

// One headless engine frame, drawn offscreen, of the game scene (with a level) or of an empty scene.
void SceneFrame(benchmark::State& state, bool withBoard) {
  engine::EngineConfig config;
  config.headless = true;
  engine::Engine engine(config);
  std::string error;
  if (!engine.Init(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  LaunchSettings launch;
  launch.level = 1;
  launch.seed = 1;
  engine.GetWorld().Scenes().Register(2, "Game", [&](engine::Node& root) {
    if (withBoard) BuildGameScene(root, engine, launch);
  });
  engine.GetWorld().Scenes().LoadScene(2);
  engine::ManualClock clock;
  for (int i = 0; i < 10; ++i) engine.Frame(clock.NextFrameTicks());
  for (auto _ : state) engine.Frame(clock.NextFrameTicks());
}

void BM_EmptySceneFrame(benchmark::State& state) {
  SceneFrame(state, false);
}
void BM_GameSceneFrame(benchmark::State& state) {
  SceneFrame(state, true);
}
BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velvoria

BENCHMARK_MAIN();
