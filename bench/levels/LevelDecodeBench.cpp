// Level file decoding: the raw MS-NRBF read (the baseline), the full decode into LevelInfo that the
// board and the map do for every level, and the encode the level tool does. After the run the decode
// and encode times are printed as ratios to the baseline of the same file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bench/support/RatioReporter.h"
#include "game/model/LevelCodec.h"
#include "game/msnrbf/MsnrbfReader.h"

namespace {

using velvoria::LevelCodec;
using velvoria::MsnrbfReader;

std::vector<std::uint8_t> LevelFile(int level) {
  const auto path =
      std::filesystem::path(VELVORIA_DATA_DIR) / "Levels" / ("Level" + std::to_string(level) + ".txt");
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Level 1 is a small board, level 3 the tallest tutorial board, level 18 the widest.
constexpr int kLevels[] = {1, 3, 18};

void ReadGraph(benchmark::State& state) {
  const auto bytes = LevelFile(static_cast<int>(state.range(0)));
  if (bytes.empty()) return state.SkipWithError("level file missing");
  for (auto _ : state) benchmark::DoNotOptimize(MsnrbfReader::Read(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void DecodeLevel(benchmark::State& state) {
  const auto bytes = LevelFile(static_cast<int>(state.range(0)));
  if (bytes.empty()) return state.SkipWithError("level file missing");
  for (auto _ : state) benchmark::DoNotOptimize(LevelCodec::Decode(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void EncodeLevel(benchmark::State& state) {
  const auto decoded = LevelCodec::Decode(LevelFile(static_cast<int>(state.range(0))));
  if (!decoded.Ok()) return state.SkipWithError("level file missing or damaged");
  for (auto _ : state) benchmark::DoNotOptimize(LevelCodec::Encode(decoded.Value()));
}

BENCHMARK(ReadGraph)->Arg(kLevels[0])->Arg(kLevels[1])->Arg(kLevels[2]);
BENCHMARK(DecodeLevel)->Arg(kLevels[0])->Arg(kLevels[1])->Arg(kLevels[2]);
BENCHMARK(EncodeLevel)->Arg(kLevels[0])->Arg(kLevels[1])->Arg(kLevels[2]);

// Every run's time relative to ReadGraph on the same level.
void PrintRatios(const velvoria::bench::RatioReporter& times, std::ostream& out) {
  out << "\nTime relative to ReadGraph of the same level:\n";
  for (const auto& [name, time] : times.All()) {
    const auto slash = name.find('/');
    if (slash == std::string::npos) continue;
    const double baseline = times.Nanoseconds("ReadGraph" + name.substr(slash));
    if (baseline > 0) out << "  " << name << ": " << time / baseline << "x\n";
  }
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
