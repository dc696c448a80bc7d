// The board's searches for a move on a full 9x10 board of stones that never match (the worst case: every
// cell is tried), and on the same board with one move in its far corner: the dead-board test that runs
// after every filling, and the hint search of an idle board. Board logic only, on a world without drawing.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "LevelSource.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/board/BoardTemplates.h"
#include "game/board/GameBoard.h"

namespace velvoria {
namespace {

// A full 9x10 board whose stones never match each other (each 2x2 block holds 1, 8, 16 and 32), with a
// move in its top right corner when `withMove`.
std::string FullBoardSource(bool withMove) {
  const int pattern[2][2] = {{1, 8}, {16, 32}};
  std::string text =
      "Level 7\nStar1 100\nStar2 200\nStar3 300\nMoves 20\nMission NONE\nMissionInfo none\nMaxNumber "
      "32\nBoard\n";
  for (int line = 0; line < 10; ++line) {
    const int row = 9 - line;
    for (int x = 0; x < 9; ++x) {
      const bool spare = withMove && row == 9 && x >= 6;
      text += spare ? "2" : std::to_string(pattern[row % 2][x % 2]);
      text += x + 1 < 9 ? ' ' : '\n';
    }
  }
  return text;
}

// A board built from `source` in a world of its own, after its first frame.
struct BuiltBoard {
  explicit BuiltBoard(const std::string& source) {
    LevelInfo info;
    std::string error;
    ok = LevelSource::Parse(source, info, error);
    auto& pool = world.SceneRoot().AddChild<engine::ObjectPool>();
    RegisterBoardPools(pool);
    board = &world.SceneRoot().AddChild<GameBoard>();
    SetUpBoardTemplates(*board);
    board->pool = &pool;
    board->SetSeed(1);
    board->UseLevel(std::move(info), 7);
    world.Step(clock.NextFrameTicks());
    ok = ok && board->IsBuilt();
  }
  engine::ManualClock clock;
  engine::World world;
  GameBoard* board = nullptr;
  bool ok = false;
};

void BM_DeadBoardTest(benchmark::State& state) {
  BuiltBoard built(FullBoardSource(state.range(0) != 0));
  if (!built.ok) {
    state.SkipWithError("the board was not built");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(built.board->AnyMatchOnGameBoard());
}
BENCHMARK(BM_DeadBoardTest)->ArgName("withMove")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HintSearch(benchmark::State& state) {
  BuiltBoard built(FullBoardSource(state.range(0) != 0));
  if (!built.ok) {
    state.SkipWithError("the board was not built");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(built.board->GetHintCells().size());
}
BENCHMARK(BM_HintSearch)->ArgName("withMove")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velvoria

BENCHMARK_MAIN();
