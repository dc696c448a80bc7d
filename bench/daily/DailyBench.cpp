// The daily level's cost on one core, against the aim of a day's level within 2 s:
// - the generator alone: a day's candidates built, no plays;
// - one logic-only proof play of a day's first candidate (the unit the proof is made of);
// - a whole day made as the game makes it (DailyMaker with the logic-only prover, lookahead policy, on
//   the calling thread), a week's dates in turn, with the candidates and plays it took; the run fails
//   when a day it made lies outside its band.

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

void BM_DailyProofPlay(benchmark::State& state) {
  std::size_t next = 0;
  std::uint64_t seed = 1;
  for (auto _ : state) {
    const DailyPlan plan = DailyGenerator::PlanOf(*DailyDate::Parse(kWeek[next++ % std::size(kWeek)]));
    const LevelInfo level = DailyGenerator::Candidate(plan, 0);
    bot::LogicProver prover;
    benchmark::DoNotOptimize(prover.Prove(level, 1, seed++));
  }
}
BENCHMARK(BM_DailyProofPlay)->Unit(benchmark::kMillisecond);

void BM_DailyLevel(benchmark::State& state) {
  std::size_t next = 0;
  long candidates = 0, plays = 0, days = 0;
  for (auto _ : state) {
    const char* text = kWeek[next++ % std::size(kWeek)];
    bot::LogicProver prover;
    const DailyLevel level = DailyMaker::Make(*DailyDate::Parse(text), prover);
    if (!level.inBand) {
      state.SkipWithError((std::string(text) + ": no candidate lay in the day's band").c_str());
      return;
    }
    candidates += level.candidatesTried;
    plays += long(level.proof.plays.size());
    ++days;
  }
  state.counters["candidates_per_day"] = double(candidates) / double(days);
  state.counters["kept_plays"] = double(plays) / double(days);
}
BENCHMARK(BM_DailyLevel)->Iterations(7)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace velvoria

BENCHMARK_MAIN();
