// The game screen's costs on the game as the app assembles it, level 6 at 1080x1920, drawn offscreen:
// - a whole frame of the board with the game screen over it (top panel with moves, score, stars and
//   goals, booster bar), against the same frame with the screen's canvas switched off, timed one after
//   the other in every iteration (counter screen_over_board); every frame is drawn in full;
// - a frame in which the counters change (a move spent starts the moves counter's pop, a new score moves
//   the bar and lays out its text anew, now and then a star lights), against the frame after it, in
//   which only the pop goes on (counter change_over_next).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/App.h"
#include "bench/support/TempProfile.h"
#include "bench/support/ThreadCpu.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "game/model/EventManager.h"
#include "game/ui/GameMenu.h"

namespace velvoria {
namespace {

using bench::ThreadCpuSeconds;

// A headless game on level 6 with its own temporary profile, past its level-start banner.
class GameSession {
 public:
  GameSession() {
    app::ParseResult parsed = app::ParseCommandLine(
        {"--headless", "--level", "6", "--seed", "7", "--window", "1080x1920", "--profile", profile_.Path()});
    game_ = std::make_unique<app::Game>(parsed.options);
  }
  bool Start(std::string& error) {
    if (!game_->Init(error)) return false;
    for (int i = 0; i < 300; ++i) game_->StepFrame();
    screen_ = game_->GetEngine().GetWorld().SceneRoot().Find("GameCanvas");
    if (!screen_ || !GameMenu::Instance) {
      error = "the game scene has no game screen";
      return false;
    }
    return true;
  }
  // One frame, drawn in full.
  double Frame() {
    if (engine::Renderer* renderer = game_->GetEngine().GetRenderer()) renderer->InvalidateFrame();
    const double start = ThreadCpuSeconds();
    game_->StepFrame();
    return ThreadCpuSeconds() - start;
  }
  engine::Node& Screen() { return *screen_; }

 private:
  bench::TempProfile profile_;  // made first, removed after the game has closed its store
  std::unique_ptr<app::Game> game_;
  engine::Node* screen_ = nullptr;
};

void BM_GameScreenFrameAgainstBoardAlone1080x1920(benchmark::State& state) {
  GameSession session;
  std::string error;
  if (!session.Start(error)) {
    state.SkipWithError(("the game did not start: " + error).c_str());
    return;
  }
  double screen = 0.0, board = 0.0;
  for (auto _ : state) {
    session.Screen().SetActive(true);
    const double withScreen = session.Frame();
    screen += withScreen;
    session.Screen().SetActive(false);
    board += session.Frame();
    state.SetIterationTime(withScreen);
  }
  session.Screen().SetActive(true);
  const double n = double(state.iterations());
  if (n == 0) return;
  state.counters["screen_frame_ms"] = benchmark::Counter(screen / n * 1e3);
  state.counters["board_frame_ms"] = benchmark::Counter(board / n * 1e3);
  state.counters["screen_over_board"] = benchmark::Counter(screen / board);
}
BENCHMARK(BM_GameScreenFrameAgainstBoardAlone1080x1920)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_GameScreenCountersAnimating1080x1920(benchmark::State& state) {
  GameSession session;
  std::string error;
  if (!session.Start(error)) {
    state.SkipWithError(("the game did not start: " + error).c_str());
    return;
  }
  double change = 0.0, next = 0.0;
  int score = 0;
  for (auto _ : state) {
    // The move spent and a new score: the counter pops, the text, the bar and perhaps a star change.
    EventManager::OnSpendMove();
    score = score % 6000 + 37;
    EventManager::OnScoreChanged(score);
    const double frame = session.Frame();
    change += frame;
    next += session.Frame();
    state.SetIterationTime(frame);
  }
  const double n = double(state.iterations());
  if (n == 0) return;
  state.counters["change_frame_ms"] = benchmark::Counter(change / n * 1e3);
  state.counters["next_frame_ms"] = benchmark::Counter(next / n * 1e3);
  state.counters["change_over_next"] = benchmark::Counter(change / next);
}
BENCHMARK(BM_GameScreenCountersAnimating1080x1920)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velvoria

BENCHMARK_MAIN();
