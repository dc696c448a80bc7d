// A benchmark program for checking the benchmark smoke step: with --fail, one of its benchmarks reports
// an error as a benchmark that no longer reaches what it measures does (it still exits 0).

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

bool failOnPurpose = false;

void BM_ReachesItsState(benchmark::State& state) {
  int sum = 0;
  for (auto _ : state) benchmark::DoNotOptimize(sum += 1);
}
BENCHMARK(BM_ReachesItsState)->Iterations(10);

void BM_MissesItsState(benchmark::State& state) {
  for (auto _ : state) {
    if (failOnPurpose) {
      state.SkipWithError("the state it measures was never reached");
      break;
    }
  }
}
BENCHMARK(BM_MissesItsState)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  // --fail is ours; everything else goes to the benchmark library.
  int kept = 0;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "--fail") == 0) {
      failOnPurpose = true;
      continue;
    }
    argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
