// Engine costs that sit on the game's paths: a settings write (every persisted change is one),
// a frame of a tree of routines and nodes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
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

BENCHMARK_MAIN();
