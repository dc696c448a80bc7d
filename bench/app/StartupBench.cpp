// Start-up: from launching the game to the first frame that shows its scene, headless with offscreen
// drawing (the start screen, and the game scene of a level).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/App.h"
#include "engine/core/SceneManager.h"

namespace {

using velvoria::app::Game;
using velvoria::app::ParseCommandLine;

void RunToFirstFrame(benchmark::State& state, std::vector<std::string> args) {
  char pattern[] = "/tmp/velvoria-bench-XXXXXX";
  const std::filesystem::path profile = mkdtemp(pattern);
  args.insert(args.begin(), {"--headless", "--profile", profile.string()});
  const auto parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    state.SkipWithError(parsed.error.c_str());
    return;
  }
  for (auto _ : state) {
    Game game(parsed.options);
    std::string error;
    if (!game.Init(error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    // The scene becomes active at the end of the first frame and is drawn in the next.
    game.StepFrame();
    game.StepFrame();
    benchmark::DoNotOptimize(game.GetEngine().GetWorld().Scenes().ActiveSceneIndex());
  }
  std::filesystem::remove_all(profile);
}

void BM_StartupToStartScreen(benchmark::State& state) {
  RunToFirstFrame(state, {});
}
BENCHMARK(BM_StartupToStartScreen)->Unit(benchmark::kMillisecond);

void BM_StartupToLevelSix(benchmark::State& state) {
  RunToFirstFrame(state, {"--level", "6", "--seed", "7"});
}
BENCHMARK(BM_StartupToLevelSix)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
