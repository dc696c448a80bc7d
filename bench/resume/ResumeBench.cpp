// What keeping a level across a crash costs: the capture of the idle board and its store write, paid
// each time the board comes to rest after a move (reported as a share of a 60 fps frame), and a board
// set up from a capture against the same level set up afresh.

#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "bench/support/RatioReporter.h"
#include "bench/support/TempProfile.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/board/BoardTemplates.h"
#include "game/board/GameBoard.h"
#include "game/model/LevelsDataManager.h"
#include "game/progress/LevelResume.h"

namespace velvoria {
namespace {

constexpr double kFrameNanoseconds = 1e9 / 60.0;
constexpr int kLevel = 20;

// A world holding the board of level 20, set up from `capture` when there is one, after its first frame.
struct BoardWorld {
  explicit BoardWorld(const BoardState* capture = nullptr) {
    auto& pool = world->SceneRoot().AddChild<engine::ObjectPool>();
    RegisterBoardPools(pool);
    board = &world->SceneRoot().AddChild<GameBoard>();
    SetUpBoardTemplates(*board);
    board->pool = &pool;
    board->SetSeed(1);
    if (auto level = LevelsDataManager::GetLevelInfo(kLevel)) board->UseLevel(std::move(*level), kLevel);
    if (capture) board->ResumeFrom(*capture);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world->Step(clock.NextFrameTicks());
  }
  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  engine::ManualClock clock;
  GameBoard* board = nullptr;
};

// A capture of level 20 once its first fill has come to rest.
BoardState RestingCapture() {
  BoardWorld w;
  w.Frames(1);
  for (int i = 0; i < 600 && w.board->State() != GameState::IDLE; ++i) w.Frames(1);
  return w.board->CaptureSnapshot();
}

void BM_CaptureIdleBoard(benchmark::State& state) {
  BoardWorld w;
  w.Frames(1);
  if (!w.board->IsBuilt()) {
    state.SkipWithError("the level could not be set up");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(w.board->CaptureSnapshot().ToText());
}
BENCHMARK(BM_CaptureIdleBoard)->Unit(benchmark::kMicrosecond);

// The write of a capture that differs from the one before (as each move's does), committed.
void BM_StoreIdleBoard(benchmark::State& state) {
  bench::TempProfile profile;
  engine::SettingsStore store(profile.Path() + "/settings.sqlite3");
  BoardState capture = RestingCapture();
  const GameStore game(&store);
  for (auto _ : state) {
    ++capture.moveNumber;
    LevelResume::Save(capture.ToText(), game);
  }
}
BENCHMARK(BM_StoreIdleBoard)->Unit(benchmark::kMicrosecond);

void SetUp(benchmark::State& state, bool fromCapture) {
  const BoardState capture = RestingCapture();
  for (auto _ : state) {
    state.PauseTiming();
    auto w = std::make_unique<BoardWorld>(fromCapture ? &capture : nullptr);
    state.ResumeTiming();
    w->Frames(1);  // the board's first frame sets it up
    benchmark::DoNotOptimize(w->board->IsBuilt());
    state.PauseTiming();
    if (fromCapture && !w->board->Resumed()) state.SkipWithError("the capture did not fit");
    w.reset();
    state.ResumeTiming();
  }
}
void BM_BoardSetUpAfresh(benchmark::State& state) {
  SetUp(state, false);
}
void BM_BoardSetUpFromCapture(benchmark::State& state) {
  SetUp(state, true);
}
BENCHMARK(BM_BoardSetUpAfresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardSetUpFromCapture)->Unit(benchmark::kMicrosecond);

// The capture and its write as a share of a frame, and the set-up ratio.
void PrintRatios(const bench::RatioReporter& times, std::ostream& out) {
  const auto at = [&times](const char* name) { return times.Nanoseconds(name); };
  out << "\nKeeping the board at rest after a move: "
      << 100.0 * (at("BM_CaptureIdleBoard") + at("BM_StoreIdleBoard")) / kFrameNanoseconds
      << " % of a 60 fps frame\n";
  if (at("BM_BoardSetUpAfresh") > 0)
    out << "A board set up from a capture: " << at("BM_BoardSetUpFromCapture") / at("BM_BoardSetUpAfresh")
        << "x a fresh set-up\n";
}

}  // namespace
}  // namespace velvoria

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  velvoria::bench::RatioReporter reporter(velvoria::PrintRatios);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
