// Engine costs that sit on the game's paths: a settings write (every persisted change is one),
// a frame of a tree of routines and nodes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SettingsStore.h"

namespace {

using namespace velvoria::engine;

void BM_StoreWrite(benchmark::State& state) {
  char pattern[] = "/tmp/velvoria-bench-XXXXXX";
  std::filesystem::path dir = mkdtemp(pattern);
  {
    SettingsStore store(dir / "settings.sqlite3");
    int i = 0;
    for (auto _ : state) store.SetInt("Gold", ++i);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreWrite)->Unit(benchmark::kMicrosecond);

void BM_StoreRead(benchmark::State& state) {
  SettingsStore store;
  store.SetInt("Gold", 5);
  for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("Gold"));
}
BENCHMARK(BM_StoreRead)->Unit(benchmark::kMicrosecond);

// A board-sized tree: 100 cells, each with a stone child running a routine.
void BM_FrameOfRoutines(benchmark::State& state) {
  World world;
  ManualClock clock;
  auto bob = [](Node& n) -> Routine {
    for (;;) {
      n.SetLocalPosition(n.LocalPosition() + Vec2{0.001f, 0});
      co_await NextFrame();
    }
  };
  for (int i = 0; i < 100; ++i) {
    Node& cell = world.SceneRoot().AddChild<Node>("cell");
    Node& stone = cell.AddChild<Node>("stone");
    stone.StartRoutine(bob(stone));
  }
  DrawList list;
  for (auto _ : state) {
    world.Step(clock.NextFrameTicks());
    world.CollectDraw(list);
  }
}
BENCHMARK(BM_FrameOfRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

// One fixed step of the trigger areas: a board of `cells` static cells (a hexagonal grid of radius 0.5)
// and four shots flying across it. The cells are found through a grid, so 6.7 times the cells should
// cost about as much again, not the square of it (counter: cells).
void BM_PhysicsStep(benchmark::State& state) {
  using namespace velvoria::engine;
  const int cells = int(state.range(0));
  PhysicsWorld physics;
  World world;
  world.GetServices().physics = &physics;
  const int columns = int(std::sqrt(float(cells)));
  for (int i = 0; i < cells; ++i) {
    auto& cell = world.SceneRoot().AddChild<TriggerCircle>(0.5f, true);
    cell.SetLocalPosition({float(i % columns) * 0.866f, float(i / columns) + (i % 2) * 0.5f});
  }
  std::vector<TriggerCircle*> shots;
  for (int i = 0; i < 4; ++i) {
    auto& shot = world.SceneRoot().AddChild<TriggerCircle>(0.1f, false);
    shots.push_back(&shot);
  }
  int step = 0;
  for (auto _ : state) {
    // The shots sweep the board and start over from its corner.
    if (step++ % 100 == 0)
      for (int i = 0; i < 4; ++i) {
        shots[std::size_t(i)]->SetWorldPosition({0.0f, float(i) * 2.0f});
        shots[std::size_t(i)]->velocity = {15.0f, 3.0f * float(i)};
      }
    physics.FixedStep(0.02f);
  }
  state.counters["cells"] = cells;
}
BENCHMARK(BM_PhysicsStep)->Arg(63)->Arg(420)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
