// The bot's speed on the real board, headless without drawing, in this thread (the bot runs one play
// per core):
// - whole levels played by the random policy, as levels per second of one core;
// - the lookahead policy's cost per chosen move (each move plays up to 12 candidate moves on copies of
//   the board's state with the logic-only rules, in this thread), in wall time.
// Whole plays on the state alone, without the scene, are bench_rules'.
// Iteration counts are fixed so that a run stays short.

#include <benchmark/benchmark.h>

#include "Runner.h"

namespace velvoria::bot {
namespace {

// Levels of every mission kind and size class the early maps have.
constexpr int kLevels[] = {6, 8, 11, 13, 16, 17, 22, 30};

void BM_RandomPolicyLevels(benchmark::State& state) {
  RunOptions options;
  options.policy.kind = PolicyKind::RANDOM;
  std::size_t next = 0;
  long played = 0;
  for (auto _ : state) {
    const int level = kLevels[next++ % std::size(kLevels)];
    const PlayResult r = PlayOne({level, int(next), PlaySeed(1, level, int(next))}, options);
    if (!r.error.empty()) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    ++played;
  }
  state.counters["levels_per_second"] = benchmark::Counter(double(played), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RandomPolicyLevels)->Iterations(16)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LookaheadPolicyPerMove(benchmark::State& state) {
  RunOptions options;
  options.policy.kind = PolicyKind::LOOKAHEAD;
  options.policy.width = 12;
  long moves = 0;
  int run = 0;
  for (auto _ : state) {
    const PlayResult r = PlayOne({9, run, PlaySeed(1, 9, run)}, options);
    ++run;
    if (!r.error.empty()) {
      state.SkipWithError(r.error.c_str());
      return;
    }
    moves += r.movesPlayed;
  }
  // Seconds of wall time per chosen move.
  state.counters["seconds_per_move"] =
      benchmark::Counter(double(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LookaheadPolicyPerMove)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace velvoria::bot

BENCHMARK_MAIN();
