// The logic-only rules (BoardRules) on the board's state, without the scene, on one core:
// - a resolved move on a full 9x10 board (a drag onto a pair, its chain, the refill), per move;
// - a mega bomb on a full 9x10 board (two colour bombs dropped on each other, the blast setting off a
//   super cross), per move;
// - whole plays of shipped levels by the random, lookahead and deep policies on copies of the state:
//   plays per second, and each policy's win rate over the same levels and seeds.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "LevelSource.h"
#include "StatePolicy.h"
#include "game/board/BoardRules.h"
#include "game/model/LevelsDataManager.h"

namespace velvoria::bench {
namespace {

std::string Header(int maxNumber) {
  return "Level 7\nStar1 100000\nStar2 200000\nStar3 300000\nMoves 99\nMission NONE\nMissionInfo none\n"
         "MaxNumber " +
         std::to_string(maxNumber) + "\nHardness EASY\nBoard\n";
}

// A full 9x10 board under generators whose stones never match each other, but for three 2s: a pair in
// column 1 and one alone in column 5, the stone the move drags onto the pair.
std::string MoveSource() {
  const int pattern[2][2] = {{1, 8}, {16, 32}};
  std::string text = Header(32) + "G G G G G G G G G\n";
  for (int row = 0; row < 10; ++row) {
    for (int x = 0; x < 9; ++x) {
      const bool two = (x == 1 && (row == 4 || row == 5)) || (x == 5 && row == 2);
      text += std::to_string(two ? 2 : pattern[row % 2][x % 2]);
      text += x + 1 < 9 ? ' ' : '\n';
    }
  }
  return text;
}

// The full 9x10 board with two colour bombs side by side in the middle and a super cross two rows above.
std::string BlastSource() {
  const int pattern[2][2] = {{1, 8}, {16, 32}};
  std::string text = Header(32) + "G G G G G G G G G\n";
  for (int line = 0; line < 10; ++line) {
    const int row = 9 - line;
    for (int x = 0; x < 9; ++x) {
      if (x == 4 && (row == 3 || row == 4))
        text += "?C";
      else if (x == 4 && row == 6)
        text += "8SX";
      else
        text += std::to_string(pattern[row % 2][x % 2]);
      text += x + 1 < 9 ? ' ' : '\n';
    }
  }
  return text;
}

void ResolvedMove(benchmark::State& state, const std::string& source) {
  LevelInfo level;
  std::string error;
  if (!LevelSource::Parse(source, level, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const BoardRules rules(RulesLevel::Of(level));
  const BoardState start = BoardRules::Start(level, 7, 1);
  const std::vector<BoardRules::Drag> drags = rules.LegalDrags(start);
  if (drags.empty()) {
    state.SkipWithError("the board has no move");
    return;
  }
  int score = 0;
  for (auto _ : state) {
    BoardState s = start;
    if (rules.Play(s, drags.front()) == BoardRules::Outcome::REFUSED) {
      state.SkipWithError("the move was refused");
      return;
    }
    score = s.score;
    benchmark::DoNotOptimize(s);
  }
  state.counters["score"] = benchmark::Counter(score);
}

void BM_RulesResolvedMoveFullBoard(benchmark::State& state) {
  ResolvedMove(state, MoveSource());
}
BENCHMARK(BM_RulesResolvedMoveFullBoard)->Iterations(2000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

void BM_RulesMegaBombFullBoard(benchmark::State& state) {
  ResolvedMove(state, BlastSource());
}
BENCHMARK(BM_RulesMegaBombFullBoard)->Iterations(200)->Repetitions(5)->Unit(benchmark::kMicrosecond);

// Levels of every mission kind and size class the early maps have (the bot benchmark's).
constexpr int kLevels[] = {6, 8, 11, 13, 16, 17, 22, 30};

void Plays(benchmark::State& state, bot::PolicyKind kind) {
  std::vector<LevelInfo> levels;
  for (int n : kLevels) {
    std::optional<LevelInfo> info = LevelsDataManager::GetLevelInfo(n);
    if (!info) {
      state.SkipWithError("a shipped level does not load");
      return;
    }
    levels.push_back(std::move(*info));
  }
  long plays = 0, won = 0, moves = 0;
  for (auto _ : state) {
    const std::size_t i = std::size_t(plays) % levels.size();
    const bot::LogicPlayResult r =
        bot::PlayLogicOnly(levels[i], kLevels[i], std::uint64_t(1000 + plays / long(levels.size())), kind);
    ++plays;
    won += r.won;
    moves += r.movesPlayed;
  }
  state.counters["plays_per_second"] = benchmark::Counter(double(plays), benchmark::Counter::kIsRate);
  state.counters["win_rate"] = benchmark::Counter(double(won) / double(std::max(1L, plays)));
  state.counters["moves_per_play"] = benchmark::Counter(double(moves) / double(std::max(1L, plays)));
}

void BM_RulesRandomPolicyPlays(benchmark::State& state) {
  Plays(state, bot::PolicyKind::RANDOM);
}
BENCHMARK(BM_RulesRandomPolicyPlays)->Iterations(400)->Unit(benchmark::kMillisecond);

void BM_RulesLookaheadPolicyPlays(benchmark::State& state) {
  Plays(state, bot::PolicyKind::LOOKAHEAD);
}
BENCHMARK(BM_RulesLookaheadPolicyPlays)->Iterations(80)->Unit(benchmark::kMillisecond);

void BM_RulesDeepPolicyPlays(benchmark::State& state) {
  Plays(state, bot::PolicyKind::DEEP);
}
BENCHMARK(BM_RulesDeepPolicyPlays)->Iterations(16)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velvoria::bench

BENCHMARK_MAIN();
