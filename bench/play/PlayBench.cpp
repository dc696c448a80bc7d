// The cost of playing, on the game as the app assembles it, run headless on the manual clock:
// - a resolved move, from the frame applying the drop until the board is idle again (about 38 frames of
//   merge steps, falls and refills), per move and, separately, per frame of such a move; each with board
//   logic only and with every frame drawn offscreen at 540x960;
// - the fill of an empty board from its start until it is idle;
// - the frames of a mega bomb whose blast sets off a super cross on a full 9x10 board, the worst and the
//   mean against a frame of the same board at rest, logic only and drawn at 1080x1920 (also with an
//   empty sprite cache, every picture of the blast rasterised as it first shows);
// - the frame times (median, 99th percentile) of level 6 played by the scripted player, drawn.
// Each move starts a fresh game outside the timed region, so every run plays the same frames. Starting
// and closing a game costs milliseconds of wall time, so the iteration counts are fixed to keep a run
// short.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "LevelSource.h"
#include "app/App.h"
#include "bench/support/BoardPlayable.h"
#include "bench/support/TempLevelFile.h"
#include "bench/support/TempProfile.h"
#include "bench/support/ThreadCpu.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "game/board/GameBoard.h"
#include "game/model/LevelCodec.h"
#include "game/model/SceneIndexes.h"
#include "game/scenes/Scenes.h"
#include "game/services/Languages.h"
#include "game/services/Localisation.h"
#include "game/services/SoundManager.h"

namespace velvoria {
namespace {

using bench::TempLevelFile;

using bench::ThreadCpuSeconds;

constexpr std::uint64_t kSeed = 7;
constexpr int kFrameLimit = 60 * 60;  // a minute of game: a board still busy after that is stuck
constexpr int kDragSteps = 6;         // pointer moves between the press and the release

// The level header every benchmark level shares: no mission, a budget and thresholds no run reaches.
std::string LevelHeader(int maxNumber) {
  return "Level 7\nStar1 100000\nStar2 200000\nStar3 300000\nMoves 99\nMission NONE\nMissionInfo none\n"
         "MaxNumber " +
         std::to_string(maxNumber) + "\nHardness EASY\nBoard\n";
}

// A 7x7 board under a generator row whose stones never match each other (each 2x2 block of cells holds
// 1, 8, 16 and 32, so no two touching cells are equal), with three 2s: two side by side in column 1
// and one alone in column 5, the stone the move drags onto the pair.
std::string MoveLevelSource() {
  constexpr int kWidth = 7;
  constexpr int kRows = 7;
  const int pattern[2][2] = {{1, 8}, {16, 32}};
  std::string text = LevelHeader(32) + "G G G G G G G\n";
  for (int row = 0; row < kRows; ++row) {
    for (int x = 0; x < kWidth; ++x) {
      const bool two = (x == 1 && (row == 4 || row == 5)) || (x == 5 && row == 2);
      text += std::to_string(two ? 2 : pattern[row % 2][x % 2]);
      text += x + 1 < kWidth ? ' ' : '\n';
    }
  }
  return text;
}

// A board whose playable cells all start empty, with a generator row above.
std::string EmptyLevelSource(int width, int rows) {
  std::string text = LevelHeader(32);
  for (int row = 0; row <= rows; ++row) {
    for (int x = 0; x < width; ++x) {
      text += row == 0 ? 'G' : '.';
      text += x + 1 < width ? ' ' : '\n';
    }
  }
  return text;
}

// The game put together as app::Game does it for a headless run (engine, sound manager, scenes, the
// game scene on a level file with a fixed seed), except that drawing can be left out.
class PlaySession {
 public:
  PlaySession(const std::string& levelFile, bool draw, int width = 540, int height = 960) {
    engine::EngineConfig config;
    config.headless = true;
    config.draw = draw;
    config.width = width;
    config.height = height;
    engine_ = std::make_unique<engine::Engine>(config);
    launch_.levelFile = levelFile;
    launch_.seed = kSeed;
  }
  ~PlaySession() { engine_.reset(); }
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  bool Start(std::string& error) {
    if (!engine_->Init(error)) return false;
    if (engine::Renderer* renderer = engine_->GetRenderer())
      renderer->SetLanguage(LanguageCode(Localisation::GetCurrentLanguage()));
    engine_->GetWorld().PersistentRoot().AddChild<SoundManager>();
    RegisterScenes(*engine_, launch_);
    engine_->GetWorld().Scenes().LoadScene(SceneIndexes::Game);
    return true;
  }

  void Frame() { engine_->Frame(clock_.NextFrameTicks()); }

  // The built board of the running scene, or null.
  static GameBoard* Board() {
    GameBoard* board = GameBoard::Instance;
    return board && board->IsBuilt() ? board : nullptr;
  }

  // Frames until the board is built and in `wanted`, counted in `frames`; false past kFrameLimit.
  bool RunUntil(GameState wanted, int& frames) {
    for (frames = 0; frames < kFrameLimit; ++frames) {
      if (GameBoard* board = Board(); board && board->State() == wanted) return true;
      Frame();
    }
    return false;
  }

  // Frames until the board takes a touch (bench::BoardPlayable), counted in `frames`; false past
  // kFrameLimit.
  bool RunUntilPlayable(int& frames) {
    for (frames = 0; frames < kFrameLimit; ++frames) {
      if (bench::BoardPlayable()) return true;
      Frame();
    }
    return false;
  }

  // Pointer events at world positions, applied at the next frame.
  void Press(engine::Vec2 world) {
    const engine::Vec2 pixel = engine_->GetCamera().WorldToScreen(world);
    engine_->QueueInput([pixel](engine::Input& in) { in.PressPointer(pixel); });
  }
  void Move(engine::Vec2 world) {
    const engine::Vec2 pixel = engine_->GetCamera().WorldToScreen(world);
    engine_->QueueInput([pixel](engine::Input& in) { in.MovePointer(pixel); });
  }
  void Release(engine::Vec2 world) {
    const engine::Vec2 pixel = engine_->GetCamera().WorldToScreen(world);
    engine_->QueueInput([pixel](engine::Input& in) { in.ReleasePointer(pixel); });
  }

 private:
  std::unique_ptr<engine::Engine> engine_;
  LaunchSettings launch_;
  engine::ManualClock clock_;
};

// The move of the move level: the lone 2 (no 2 beside it) dropped onto a 2 that has a 2 beside it.
struct PlannedMove {
  HexaCell* from = nullptr;
  HexaCell* onto = nullptr;
};

PlannedMove FindMove(const GameBoard& board) {
  PlannedMove move;
  for (int y = 0; y < board.MatrixHeight(); ++y) {
    for (int x = 0; x < board.MatrixWidth(); ++x) {
      HexaCell* cell = board.CellAt(x, y);
      if (!cell || !cell->Item || cell->Item->Number() != 2) continue;
      bool paired = false;
      for (HexaCell* neighbor : board.GetAllNeighbors(*cell))
        paired = paired || (neighbor->Item && neighbor->Item->Number() == 2);
      if (!paired && !move.from) move.from = cell;
      if (paired && !move.onto) move.onto = cell;
    }
  }
  return move;
}

// Starts a game on the move level, waits for the board to be idle and plays the drag up to the release,
// which the next frame applies. Empty on success, else what went wrong.
std::string PrepareMove(PlaySession& session) {
  std::string error;
  if (!session.Start(error)) return "the game did not start: " + error;
  int frames = 0;
  if (!session.RunUntilPlayable(frames)) return "the board never took a touch after its set-up";
  GameBoard& board = *PlaySession::Board();
  const PlannedMove move = FindMove(board);
  if (!move.from || !move.onto) return "the move level has no lone 2 and pair of 2s";
  const engine::Vec2 from = board.GetCellGlobalPosition(move.from->X, move.from->Y);
  const engine::Vec2 to = board.GetCellGlobalPosition(move.onto->X, move.onto->Y) - board.ItemDragShift();
  session.Press(from);
  session.Frame();
  if (board.State() != GameState::DRAG_ITEM) return "the press did not pick the stone up";
  for (int i = 1; i <= kDragSteps; ++i) {
    session.Move(engine::Vec2::Lerp(from, to, float(i) / float(kDragSteps)));
    session.Frame();
  }
  session.Release(to);
  return {};
}

// A game on the move level with the drag played up to its release, ready for the frame that applies
// the drop; null (and the benchmark skipped) when it cannot be prepared.
std::unique_ptr<PlaySession> SessionBeforeDrop(benchmark::State& state, const TempLevelFile& level,
                                               bool draw) {
  auto session = std::make_unique<PlaySession>(level.Path(), draw);
  if (const std::string problem = PrepareMove(*session); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return nullptr;
  }
  return session;
}

// Whether the move ended as planned: the board idle again, with the merge's points scored.
bool MoveResolved(benchmark::State& state) {
  const GameBoard* board = PlaySession::Board();
  if (board && board->State() == GameState::IDLE && board->Score() > 0) return true;
  state.SkipWithError(board && board->State() == GameState::IDLE
                          ? "the drop did not merge"
                          : "the board never became idle after the move");
  return false;
}

// One resolved move per iteration: the frames from the one applying the drop until the board is idle
// again are timed; the game's start, its first fill and the drag are not. The time is per move; the
// frames it took are a counter.
void ResolvedMove(benchmark::State& state, bool draw) {
  const TempLevelFile level("move", MoveLevelSource());
  if (!level.Ok()) {
    state.SkipWithError(level.Error().c_str());
    return;
  }
  std::int64_t frames = 0;
  int score = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = SessionBeforeDrop(state, level, draw);
    if (!session) break;
    state.ResumeTiming();
    session->Frame();  // applies the drop
    int moveFrames = 0;
    session->RunUntil(GameState::IDLE, moveFrames);
    state.PauseTiming();
    frames += 1 + moveFrames;
    if (!MoveResolved(state)) break;
    score = PlaySession::Board()->Score();
    session.reset();
    state.ResumeTiming();
  }
  state.counters["frames_per_move"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
  state.counters["score"] = benchmark::Counter(score);
}

void BM_ResolvedMoveLogicOnly(benchmark::State& state) {
  ResolvedMove(state, false);
}
void BM_ResolvedMoveDrawn540x960(benchmark::State& state) {
  ResolvedMove(state, true);
}
BENCHMARK(BM_ResolvedMoveLogicOnly)->Iterations(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResolvedMoveDrawn540x960)->Iterations(8)->Unit(benchmark::kMillisecond);

// One frame of a resolving move per iteration: the frames of the move above, from the one applying the
// drop until the board is idle, each timed on its own. When a move is over, the next game is prepared
// outside the timed region. The time is per frame; the moves played are a counter.
void FrameOfAMove(benchmark::State& state, bool draw) {
  const TempLevelFile level("move", MoveLevelSource());
  if (!level.Ok()) {
    state.SkipWithError(level.Error().c_str());
    return;
  }
  std::unique_ptr<PlaySession> session;
  std::int64_t moves = 0;
  for (auto _ : state) {
    if (!session) {
      state.PauseTiming();
      session = SessionBeforeDrop(state, level, draw);
      if (!session) break;
      ++moves;
      state.ResumeTiming();
    }
    session->Frame();
    if (const GameBoard* board = PlaySession::Board(); board && board->State() != GameState::IDLE) continue;
    state.PauseTiming();
    if (!MoveResolved(state)) break;
    session.reset();
    state.ResumeTiming();
  }
  session.reset();
  state.counters["moves"] = benchmark::Counter(double(moves));
}

void BM_FrameOfAMoveLogicOnly(benchmark::State& state) {
  FrameOfAMove(state, false);
}
void BM_FrameOfAMoveDrawn540x960(benchmark::State& state) {
  FrameOfAMove(state, true);
}
// As many frames as 300 and 8 moves of 38 frames, as above.
BENCHMARK(BM_FrameOfAMoveLogicOnly)->Iterations(300 * 38)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfAMoveDrawn540x960)->Iterations(8 * 38)->Unit(benchmark::kMicrosecond);

// A full fill of an empty board (columns x rows from the arguments), logic only. The frame that builds
// the board also enters START_FILLING and runs the fill's first step; it is left untimed, so the
// figure is the fill alone: every frame after it until the board is idle.
void BM_FillEmptyBoard(benchmark::State& state) {
  const int width = int(state.range(0));
  const int rows = int(state.range(1));
  const TempLevelFile level("empty-" + std::to_string(width) + "x" + std::to_string(rows),
                            EmptyLevelSource(width, rows));
  if (!level.Ok()) {
    state.SkipWithError(level.Error().c_str());
    return;
  }
  double cpuSeconds = 0.0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<PlaySession>(level.Path(), false);
    std::string error;
    if (!session->Start(error)) {
      state.SkipWithError(("the game did not start: " + error).c_str());
      break;
    }
    int setUpFrames = 0;
    if (!session->RunUntil(GameState::START_FILLING, setUpFrames)) {
      state.SkipWithError("the empty board was never built");
      break;
    }
    state.ResumeTiming();
    const double cpuStart = ThreadCpuSeconds();
    int fillFrames = 0;
    const bool idle = session->RunUntil(GameState::IDLE, fillFrames);
    cpuSeconds += ThreadCpuSeconds() - cpuStart;
    state.PauseTiming();
    frames += fillFrames;
    const GameBoard* board = PlaySession::Board();
    bool full = board != nullptr;
    for (int y = 0; board && y < board->MatrixHeight(); ++y) {
      for (int x = 0; x < board->MatrixWidth(); ++x) {
        const HexaCell* cell = board->CellAt(x, y);
        if (cell && cell->Type() == CellType::SIMPLE && !cell->Item) full = false;
      }
    }
    if (!idle || !full) {
      state.SkipWithError(idle ? "the board was idle with empty cells" : "the fill never ended");
      break;
    }
    session.reset();
    state.ResumeTiming();
  }
  const auto fills = double(state.iterations());
  if (fills <= 0) return;
  state.counters["cpu_us_per_fill"] = benchmark::Counter(cpuSeconds * 1e6 / fills);
  state.counters["frames_per_fill"] = benchmark::Counter(double(frames) / fills);
}
BENCHMARK(BM_FillEmptyBoard)->Args({7, 8})->Args({9, 10})->Iterations(200)->Unit(benchmark::kMicrosecond);

// A full 9x10 board under generators, stones that never match, two colour bombs side by side in the
// middle and a super cross two rows above them: dropping one colour bomb on the other makes a mega bomb,
// whose blast reaches the super cross and sets it off.
std::string BlastLevelSource() {
  constexpr int kWidth = 9;
  constexpr int kRows = 10;
  const int pattern[2][2] = {{1, 8}, {16, 32}};
  std::string text = LevelHeader(32) + "G G G G G G G G G\n";
  for (int line = 0; line < kRows; ++line) {
    const int row = kRows - 1 - line;  // sources list the top row first
    for (int x = 0; x < kWidth; ++x) {
      if (x == 4 && row == 3) {
        text += "?C";
      } else if (x == 4 && row == 4) {
        text += "?C";
      } else if (x == 4 && row == 6) {
        text += "8SX";
      } else {
        text += std::to_string(pattern[row % 2][x % 2]);
      }
      text += x + 1 < kWidth ? ' ' : '\n';
    }
  }
  return text;
}

// Per iteration one blast move: the frames from the drop until the board is idle are timed one by one
// (thread CPU), and so are 30 frames of the board at rest before the drag. Reports the worst and the mean
// frame of the blast and the mean frame at rest, and their ratios. With `emptyCache`, the game's sprite
// disk cache is a folder of its own, emptied before every game.
void BlastFrames(benchmark::State& state, bool draw, bool emptyCache = false) {
  const TempLevelFile level("blast", BlastLevelSource());
  if (!level.Ok()) {
    state.SkipWithError(level.Error().c_str());
    return;
  }
  const bench::TempProfile cache;
  if (emptyCache) {
    if (!cache.Ok()) {
      state.SkipWithError("cannot make a cache folder");
      return;
    }
    setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
  }
  double worst = 0.0, blastTotal = 0.0, restTotal = 0.0;
  std::int64_t blastFrames = 0, restFrames = 0;
  for (auto _ : state) {
    if (emptyCache) {
      std::error_code ec;
      std::filesystem::remove_all(std::filesystem::path(cache.Path()) / "velvoria", ec);
    }
    PlaySession session(level.Path(), draw, 1080, 1920);
    std::string error;
    if (!session.Start(error)) {
      state.SkipWithError(("the game did not start: " + error).c_str());
      break;
    }
    int frames = 0;
    if (!session.RunUntilPlayable(frames)) {
      state.SkipWithError("the board never took a touch after its set-up");
      break;
    }
    for (int i = 0; i < 30; ++i) {
      const double start = ThreadCpuSeconds();
      session.Frame();
      restTotal += ThreadCpuSeconds() - start;
      ++restFrames;
    }
    GameBoard& board = *PlaySession::Board();
    const engine::Vec2 from = board.GetCellGlobalPosition(4, 3);
    const engine::Vec2 to = board.GetCellGlobalPosition(4, 4) - board.ItemDragShift();
    session.Press(from);
    session.Frame();
    session.Move(to);
    session.Frame();
    session.Release(to);
    for (frames = 0; frames < kFrameLimit; ++frames) {
      const double start = ThreadCpuSeconds();
      session.Frame();
      const double spent = ThreadCpuSeconds() - start;
      worst = std::max(worst, spent);
      blastTotal += spent;
      ++blastFrames;
      if (board.State() == GameState::IDLE) break;
    }
    if (board.State() != GameState::IDLE || board.Score() < 3000) {
      state.SkipWithError(("the blast scored only " + std::to_string(board.Score())).c_str());
      break;
    }
  }
  if (emptyCache) unsetenv("XDG_CACHE_HOME");
  if (blastFrames == 0 || restFrames == 0) return;
  const double rest = restTotal / double(restFrames);
  state.counters["worst_frame_us"] = benchmark::Counter(worst * 1e6);
  state.counters["mean_blast_frame_us"] = benchmark::Counter(blastTotal / double(blastFrames) * 1e6);
  state.counters["rest_frame_us"] = benchmark::Counter(rest * 1e6);
  state.counters["worst_over_rest"] = benchmark::Counter(worst / rest);
}

void BM_BlastFramesLogicOnly(benchmark::State& state) {
  BlastFrames(state, false);
}
void BM_BlastFramesDrawn1080x1920(benchmark::State& state) {
  BlastFrames(state, true);
}
BENCHMARK(BM_BlastFramesLogicOnly)->Iterations(20)->Unit(benchmark::kMillisecond);
void BM_BlastFramesDrawn1080x1920ColdCache(benchmark::State& state) {
  BlastFrames(state, true, true);
}
BENCHMARK(BM_BlastFramesDrawn1080x1920)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlastFramesDrawn1080x1920ColdCache)->Iterations(1)->Unit(benchmark::kMillisecond);

// A level whose mission (two 4s to collect) is met by its first move of thirteen: the three 4s in the
// bottom row merge, and twelve moves are left for the finale.
std::string FinaleLevelSource() {
  return "Level 7\nStar1 50\nStar2 100000\nStar3 200000\nMoves 13\nMission COLLECT_NUMBERS\n"
         "MissionInfo MissionInfoCollectNumbers collectNumbers1=4:2 collectNumbers2=0:0 collectNumbers3=0:0\n"
         "MaxNumber 32\nHardness EASY\nBoard\n"
         "G G G G G\n1 2 8 16 32\n2 8 16 32 1\n8 16 32 1 2\n4 4 X 4 16\n";
}

// A whole finale: from the frame that applies the winning drop until the result is stored, the twelve
// moves left spent as fly bonuses in batches of eight and four and every special set off. Logic only.
void BM_FinaleOfTwelveMoves(benchmark::State& state) {
  const TempLevelFile level("finale", FinaleLevelSource());
  if (!level.Ok()) {
    state.SkipWithError(level.Error().c_str());
    return;
  }
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    PlaySession session(level.Path(), false);
    std::string error;
    int setUp = 0;
    if (!session.Start(error) || !session.RunUntilPlayable(setUp)) {
      state.SkipWithError("the finale level did not start");
      break;
    }
    GameBoard& board = *PlaySession::Board();
    const engine::Vec2 from = board.GetCellGlobalPosition(3, 0);
    const engine::Vec2 to = board.GetCellGlobalPosition(1, 0) - board.ItemDragShift();
    session.Press(from);
    session.Frame();
    session.Move(to);
    session.Frame();
    session.Release(to);
    state.ResumeTiming();
    int finale = 0;
    while (!board.IsSettled() || board.State() != GameState::LEVEL_COMPLETE) {
      session.Frame();
      if (++finale > kFrameLimit) break;
    }
    state.PauseTiming();
    frames += finale;
    if (board.State() != GameState::LEVEL_COMPLETE || !board.IsSettled() || board.Moves() != 0) {
      state.SkipWithError("the finale did not end with every move spent");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FinaleOfTwelveMoves)->Iterations(5)->Unit(benchmark::kMillisecond);

// Frame times of a scripted game, drawn: level 6 played by the scripted player (six moves), the game as
// the binary runs it headless (`--play`), every frame drawn offscreen, until the moves are played and
// the board is idle. Each frame is timed on its own; the counters are the median and the 99th
// percentile of a frame, for later work to see a regression (one game per iteration; the time column
// includes its start).
void ScriptedLevelFrames(benchmark::State& state, const std::string& size) {
  std::vector<double> frames;
  for (auto _ : state) {
    // A profile of its own each time: the level the last run left in progress would be kept, and no
    // level started over it.
    const bench::TempProfile profile;
    // Six drags the greedy bot found on this seed, each one a move (a refused drop would only idle).
    const auto parsed = app::ParseCommandLine({"--headless", "--window", size, "--level", "6", "--seed",
                                               "608100986778", "--profile", profile.Path(), "--play",
                                               "1,0>0,3 2,0>1,4 5,1>1,6 0,1>5,2 6,1>5,2 6,4>4,5"});
    app::Game game(parsed.options);
    std::string error;
    if (!profile.Ok() || !game.Init(error)) {
      state.SkipWithError(profile.Ok() ? error.c_str() : "cannot make a profile folder");
      break;
    }
    int startMoves = -1;
    for (int i = 0; i < kFrameLimit && !game.GetEngine().QuitRequested(); ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      game.StepFrame();
      frames.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      if (const GameBoard* board = PlaySession::Board(); board && startMoves < 0) startMoves = board->Moves();
    }
    // The run must have played all six drags as moves, not ended (or stalled) with some dropped.
    const GameBoard* board = PlaySession::Board();
    if (!game.GetEngine().QuitRequested() || !board || startMoves - board->Moves() != 6) {
      state.SkipWithError("the scripted player did not play its six moves");
      break;
    }
  }
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  auto at = [&](double q) {
    return frames[std::min(frames.size() - 1, std::size_t(q * double(frames.size())))];
  };
  state.counters["frames"] = double(frames.size()) / double(state.iterations());
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = frames.back();
}

void BM_ScriptedLevelFramesDrawn540x960(benchmark::State& state) {
  ScriptedLevelFrames(state, "540x960");
}
void BM_ScriptedLevelFramesDrawn1080x1920(benchmark::State& state) {
  ScriptedLevelFrames(state, "1080x1920");
}
BENCHMARK(BM_ScriptedLevelFramesDrawn540x960)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptedLevelFramesDrawn1080x1920)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velvoria

BENCHMARK_MAIN();
