// What progress costs on the game's paths: the lives manager's work in every frame (reading the
// device's clock) against a bare frame, the store write that keeps the regeneration start at the present
// every 2 s while a level is played with full lives, and the level end's result storing, both against the
// 16.7 ms of a frame at 60 per second.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "bench/support/RatioReporter.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/store/SettingsStore.h"
#include "game/progress/LevelProgress.h"
#include "game/progress/LifesManager.h"
#include "game/progress/PlayerDataManager.h"

namespace {

using namespace velvoria;

constexpr double kFrameNanoseconds = 1e9 / 60.0;

// A store file of its own in a temporary folder, the running game's store while it lives.
class BenchStore {
 public:
  BenchStore() {
    char pattern[] = "/tmp/velvoria-bench-progress-XXXXXX";
    dir_ = mkdtemp(pattern);
    store_ = std::make_unique<engine::SettingsStore>(dir_ / "settings.sqlite3");
    engine::SettingsStore::SetActive(store_.get());
    PlayerDataManager::Reset();
  }
  ~BenchStore() {
    engine::SettingsStore::SetActive(nullptr);
    store_.reset();
    PlayerDataManager::Reset();
    std::filesystem::remove_all(dir_);
  }
  engine::SettingsStore& Store() { return *store_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<engine::SettingsStore> store_;
};

void BM_FrameBare(benchmark::State& state) {
  engine::World world;
  engine::ManualClock frames;
  world.SceneRoot().AddChild<engine::Node>("stand-in");
  for (auto _ : state) world.Step(frames.NextFrameTicks());
}
BENCHMARK(BM_FrameBare);

// Lives regenerating: every frame reads the device's clock and compares; no life falls due while it runs.
void BM_FrameWithLivesRegenerating(benchmark::State& state) {
  BenchStore store;
  engine::World world;
  world.GetServices().store = &store.Store();
  engine::ManualClock frames;
  auto& lives = world.SceneRoot().AddChild<LifesManager>();
  lives.SetLifes(3);
  lives.SetLifeSpendTime(engine::Clock::System().Now());
  for (auto _ : state) world.Step(frames.NextFrameTicks());
  if (lives.Lifes() != 3) state.SkipWithError("a life fell due during the run");
}
BENCHMARK(BM_FrameWithLivesRegenerating);

void BM_DeviceClockNow(benchmark::State& state) {
  const engine::Clock& clock = engine::Clock::System();
  for (auto _ : state) benchmark::DoNotOptimize(clock.Now());
}
BENCHMARK(BM_DeviceClockNow);

// The rewrite of the regeneration start: one committed store write.
void BM_SpendTimeRewrite(benchmark::State& state) {
  BenchStore store;
  LifesManager lives;
  std::int64_t moment = engine::Clock::System().Now();
  for (auto _ : state) lives.SetLifeSpendTime(moment += engine::kTicksPerSecond * 2);
}
BENCHMARK(BM_SpendTimeRewrite)->Unit(benchmark::kMicrosecond);

// The newest level won for the first time: best score, stars and the next level, three writes.
void BM_StoreResultOfANewLevel(benchmark::State& state) {
  BenchStore store;
  LevelProgress progress;
  int level = 1;
  for (auto _ : state) {
    progress.StoreResult(level, 1000 + level, 2);
    ++level;
  }
  if (PlayerDataManager::LastOpenLevel() != level) state.SkipWithError("a level was not unlocked");
}
BENCHMARK(BM_StoreResultOfANewLevel)->Unit(benchmark::kMicrosecond);

// The lives manager's frame against the bare frame, and the store writes as a share of one frame.
void PrintRatios(const velvoria::bench::RatioReporter& times, std::ostream& out) {
  const auto at = [&times](const char* name) { return times.Nanoseconds(name); };
  if (at("BM_FrameBare") > 0)
    out << "\nA frame with lives regenerating: " << at("BM_FrameWithLivesRegenerating") / at("BM_FrameBare")
        << "x a bare frame\n";
  out << "Share of a 60 fps frame: the 2 s rewrite " << 100.0 * at("BM_SpendTimeRewrite") / kFrameNanoseconds
      << " %, a new level's result " << 100.0 * at("BM_StoreResultOfANewLevel") / kFrameNanoseconds << " %\n";
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  velvoria::bench::RatioReporter reporter(PrintRatios);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
