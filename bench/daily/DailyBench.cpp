// The daily level's cost on one core, against the aim of a day's level within 2 s:
// - the generator alone: a day's candidates built, no plays;
// - a whole day made as the game makes it (DailyMaker with the bot's prover, lookahead policy, one play
//   at a time), in wall time, with the candidates and plays it took; a run of the random policy beside
//   it shows what the proof costs apart from the policy's own look-ahead.
// The proof plays run in processes forked from this one, so only wall time says what a day costs.

#include <benchmark/benchmark.h>

#include "BotProver.h"
#include "game/daily/DailyMaker.h"

namespace velvoria {
namespace {

// A week, Monday to Sunday: every difficulty of the plan.
constexpr const char* kWeek[] = {"2027-01-04", "2027-01-05", "2027-01-06", "2027-01-07",
                                 "2027-01-08", "2027-01-09", "2027-01-10"};

void BM_DailyCandidates(benchmark::State& state) {
  std::size_t next = 0;
  for (auto _ : state) {
    const DailyPlan plan = DailyGenerator::PlanOf(*DailyDate::Parse(kWeek[next++ % std::size(kWeek)]));
    for (int candidate = 0; candidate < 8; ++candidate)
      benchmark::DoNotOptimize(DailyGenerator::Candidate(plan, candidate));
  }
}
BENCHMARK(BM_DailyCandidates)->Unit(benchmark::kMicrosecond);

void MakeDays(benchmark::State& state, bot::PolicyKind policy) {
  std::size_t next = 0;
  long candidates = 0, plays = 0, inBand = 0, days = 0;
  for (auto _ : state) {
    bot::BotProver prover(policy);
    const DailyLevel level = DailyMaker::Make(*DailyDate::Parse(kWeek[next++ % std::size(kWeek)]), prover);
    if (!prover.Problem().empty()) {
      state.SkipWithError(prover.Problem().c_str());
      return;
    }
    candidates += level.candidatesTried;
    plays += long(level.candidatesTried) * long(level.proof.plays.size());
    inBand += level.inBand ? 1 : 0;
    ++days;
  }
  state.counters["candidates_per_day"] = double(candidates) / double(days);
  state.counters["plays_per_day"] = double(plays) / double(days);
  state.counters["days_in_band"] = double(inBand) / double(days);
}

void BM_DailyLevelLookahead(benchmark::State& state) {
  MakeDays(state, bot::PolicyKind::LOOKAHEAD);
}
BENCHMARK(BM_DailyLevelLookahead)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

void BM_DailyLevelRandom(benchmark::State& state) {
  MakeDays(state, bot::PolicyKind::RANDOM);
}
BENCHMARK(BM_DailyLevelRandom)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace velvoria

BENCHMARK_MAIN();
