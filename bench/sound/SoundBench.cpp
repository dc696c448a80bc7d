// What the game's sounds cost at start-up: every recipe rendered (all cores, and one), the same load
// served from the music cache, and the share of one music track and of all effects alone.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundRenderer.h"

namespace {

namespace fs = std::filesystem;
using velvoria::engine::SoundBank;
namespace synth = velvoria::engine::synth;

const fs::path kSounds = fs::path(VELVORIA_DATA_DIR) / "sounds";

void RenderAll(benchmark::State& state) {
  SoundBank::Options options;
  // The benchmark argument becomes the thread count: 1 renders on a single thread, 0 asks for all
  // cores.
  options.threads = unsigned(state.range(0));
  for (auto _ : state) {
    SoundBank::LoadReport report;
    auto bank = SoundBank::LoadFolder(kSounds, report, options);
    benchmark::DoNotOptimize(bank.Clips().size());
  }
}
// Wall time is the measure here, since CPU time of the calling thread would miss work done on
// other threads.
BENCHMARK(RenderAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadFromCache(benchmark::State& state) {
  SoundBank::Options options;
  options.cacheFolder = fs::temp_directory_path() / "velvoria-bench-sound-cache";
  SoundBank::LoadReport warm;
  // This untimed load fills the cache folder, so the timed loads below can be served from it.
  SoundBank::LoadFolder(kSounds, warm, options);
  for (auto _ : state) {
    SoundBank::LoadReport report;
    auto bank = SoundBank::LoadFolder(kSounds, report, options);
    benchmark::DoNotOptimize(bank.Clips().size());
  }
  // With an error code, a failed removal does not throw; the result is ignored.
  std::error_code ec;
  fs::remove_all(options.cacheFolder, ec);
}
BENCHMARK(LoadFromCache)->Unit(benchmark::kMillisecond)->UseRealTime();

void RenderOne(benchmark::State& state, const char* name) {
  // A file that fails to open is not reported here: the text stays empty and goes to the parser as
  // it is.
  std::ifstream in(kSounds / (std::string(name) + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  auto recipe = synth::ParseSoundRecipe(text.str(), error);
  if (!recipe) {
    state.SkipWithError(error.c_str());
    return;
  }
  double seconds = 0.0;
  for (auto _ : state) seconds = synth::RenderRecipe(*recipe)->Seconds();
  // The value is one render's length, not a sum; the flag multiplies it by the iterations and
  // divides by CPU time. A 60 s track rendered 10 times in 2 s gives 300.
  state.counters["audio_s_per_s"] =
      benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK_CAPTURE(RenderOne, mapMusic, "mapMusic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderOne, MegaExplosion, "MegaExplosion")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RenderOne, Merge, "Merge")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
