// The game's busiest moments, frame by frame: the worst frame and the 99th percentile of each (the
// thread's processor time, so other programs on the machine do not count), on the game as the binary runs it
// headless (every frame drawn on the offscreen software renderer), at 1080x1920 and at 540x960. A frame
// has 16.7 ms at 60 frames per second.
// - a scripted level 6 (six moves of the scripted player);
// - a mega bomb, a super cross and a colour bomb with a bomb, each made by a drop on a full 9x10 board;
// - a meteor shower (the booster, from a profile that owns one);
// - the finale of twelve moves left, until the result is stored;
// - the map scrolled by the finger from its bottom to its top and back;
// - each window of the windows gallery sliding in and out.
// The sprite cache on disk is warm: each case is played once untimed before its timed runs, each of
// which starts a fresh game (its sprites read from the disk cache as they first show, as a player's
// next start does). BM_FirstBlastColdCache plays the mega bomb with an empty cache, every picture
// rasterised as it first shows, unless the level start has prepared it.
// max_ms and p99_ms cover every frame; start_max_ms is the worst of the scene's first two (it is built
// and first drawn: every picture read from the cache) and after_start_max_ms the worst of the rest.
// Every case checks that it reached its moment (the score, the specials gone off, the map scrolled end
// to end, each window in and out) and reports an error otherwise. Beside each, in the same run, a bare
// SDL program does the least a frame can: one copy of a prepared picture over the whole target of the
// same size on the same software renderer, and presenting it (bare_ms; max_over_bare).

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "LevelSource.h"
#include "app/App.h"
#include "app/CommandLine.h"
#include "bench/support/BoardPlayable.h"
#include "bench/support/TempLevelFile.h"
#include "bench/support/TempProfile.h"
#include "bench/support/ThreadCpu.h"
#include "engine/core/World.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/ScrollView.h"
#include "game/board/GameBoard.h"
#include "game/map/Map.h"
#include "game/model/LevelCodec.h"
#include "game/ui/AnimatedWindow.h"
#include "game/ui/SceneMenu.h"

namespace velvoria {
namespace {

using bench::TempLevelFile;

constexpr int kFrameLimit = 60 * 120;  // two minutes of game: a case still going after that is stuck

// A full 9x10 board under generators whose stones never match (each 2x2 block of cells holds 1, 8, 16
// and 32), with the items of `placed` (column, row from the bottom, item code) put over it.
struct Placed {
  int x, row;
  std::string code;
};
std::string FullBoardSource(const std::vector<Placed>& placed) {
  constexpr int kWidth = 9;
  constexpr int kRows = 10;
  const int pattern[2][2] = {{1, 8}, {16, 32}};
  std::string text =
      "Level 7\nStar1 100000\nStar2 200000\nStar3 300000\nMoves 99\nMission NONE\nMissionInfo none\n"
      "MaxNumber 32\nHardness EASY\nBoard\nG G G G G G G G G\n";
  for (int line = 0; line < kRows; ++line) {
    const int row = kRows - 1 - line;  // sources list the top row first
    for (int x = 0; x < kWidth; ++x) {
      std::string code = std::to_string(pattern[row % 2][x % 2]);
      for (const Placed& p : placed)
        if (p.x == x && p.row == row) code = p.code;
      text += code;
      text += x + 1 < kWidth ? ' ' : '\n';
    }
  }
  return text;
}

// A level whose mission (two 4s to collect) is met by its first move of thirteen: the three 4s in the
// bottom row merge, and twelve moves are left for the finale.
std::string FinaleLevelSource() {
  return "Level 7\nStar1 50\nStar2 100000\nStar3 200000\nMoves 13\nMission COLLECT_NUMBERS\n"
         "MissionInfo MissionInfoCollectNumbers collectNumbers1=4:2 collectNumbers2=0:0 collectNumbers3=0:0\n"
         "MaxNumber 32\nHardness EASY\nBoard\n"
         "G G G G G\n1 2 8 16 32\n2 8 16 32 1\n8 16 32 1 2\n4 4 X 4 16\n";
}

// Special items left on the board.
int SpecialsOnBoard(const GameBoard& board) {
  int specials = 0;
  for (int y = 0; y < board.MatrixHeight(); ++y)
    for (int x = 0; x < board.MatrixWidth(); ++x)
      if (const HexaCell* cell = board.CellAt(x, y);
          cell && cell->Item && cell->Item->Type() != ItemType::SIMPLE)
        ++specials;
  return specials;
}

const GameBoard* Board() {
  const GameBoard* board = GameBoard::Instance;
  return board && board->IsBuilt() ? board : nullptr;
}

// One case: the command line (--headless, the window size and a profile are added), a hook run before
// every frame (input of its own; it may note progress), the end (by default the game's quit after its
// script) and the check of what the run reached (empty when it did).
struct Case {
  std::vector<std::string> args;
  std::function<void(app::Game&, int frame)> beforeFrame;
  std::function<bool(app::Game&)> done;
  std::function<std::string(app::Game&)> reached;
  std::function<void(const std::string& profile)> prepareProfile;
  std::function<void()> reset;  // before each run: forget the last run's progress
  // When set, frames before it first holds go to `before` instead (a level's start against its play).
  std::function<bool()> split;
};

// Plays the case once in a fresh game and profile, each frame timed into `frames` (the thread's
// processor time); the scene's first kStartFrames frames (it is built and first drawn) also go to
// `start`. Empty when the case reached its moment, else what went wrong.
constexpr int kStartFrames = 2;
std::string PlayCase(const Case& c, const std::string& size, std::vector<double>* frames,
                     std::vector<double>* before = nullptr, std::vector<double>* start = nullptr) {
  const bench::TempProfile profile;
  if (!profile.Ok()) return "cannot make a profile folder";
  if (c.prepareProfile) c.prepareProfile(profile.Path());
  if (c.reset) c.reset();
  std::vector<std::string> args = {"--headless", "--window", size, "--profile", profile.Path()};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const auto parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) return "bad command line: " + parsed.error;
  app::Game game(parsed.options);
  std::string error;
  if (!game.Init(error)) return "the game did not start: " + error;
  int frame = 0;
  bool split = !c.split;
  for (; frame < kFrameLimit && !game.GetEngine().QuitRequested(); ++frame) {
    if (c.done && c.done(game)) break;
    if (c.beforeFrame) c.beforeFrame(game, frame);
    const double t0 = bench::ThreadCpuSeconds();
    game.StepFrame();
    const double ms = (bench::ThreadCpuSeconds() - t0) * 1e3;
    split = split || c.split();
    if (std::vector<double>* into = split ? frames : before) into->push_back(ms);
    if (start && frame < kStartFrames) start->push_back(ms);
  }
  if (frame >= kFrameLimit) return "the case did not end within " + std::to_string(kFrameLimit) + " frames";
  if (game.ScriptFailed()) return "a scripted step could not be done";
  return c.reached ? c.reached(game) : std::string();
}

// What a bare SDL program needs for a frame at this size on the same software renderer: one copy of a
// prepared opaque picture over the whole target, then presenting it. Milliseconds, the median of 60.
double BareFrameMs(int width, int height) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  SDL_Texture* picture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                      SDL_TEXTUREACCESS_STATIC, width, height)
                                  : nullptr;
  double median = 0.0;
  if (picture) {
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xff000000u | std::uint32_t(i * 2654435761u);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    std::vector<double> times;
    for (int i = 0; i < 60; ++i) {
      const double t0 = bench::ThreadCpuSeconds();
      SDL_RenderCopy(renderer, picture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
      times.push_back((bench::ThreadCpuSeconds() - t0) * 1e3);
    }
    std::sort(times.begin(), times.end());
    median = times[times.size() / 2];
  }
  if (picture) SDL_DestroyTexture(picture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (target) SDL_FreeSurface(target);
  return median;
}

// The sprite cache on disk for the whole program: a folder of its own, so "warm" means warmed here.
const bench::TempProfile& CacheFolder() {
  static const bench::TempProfile cache;
  return cache;
}

// Times the case at `size`: one untimed run to warm the cache, then the timed runs; reports the worst
// frame and the 99th percentile, against the bare frame.
void FrameTimes(benchmark::State& state, const Case& c, const std::string& size) {
  if (!CacheFolder().Ok()) {
    state.SkipWithError("cannot make a cache folder");
    return;
  }
  setenv("XDG_CACHE_HOME", CacheFolder().Path().c_str(), 1);
  if (const std::string problem = PlayCase(c, size, nullptr); !problem.empty()) {
    state.SkipWithError(problem.c_str());
    return;
  }
  std::vector<double> frames, start;
  for (auto _ : state) {
    if (const std::string problem = PlayCase(c, size, &frames, nullptr, &start); !problem.empty()) {
      state.SkipWithError(problem.c_str());
      return;
    }
  }
  if (frames.empty()) return;
  const int width = std::stoi(size.substr(0, size.find('x')));
  const int height = std::stoi(size.substr(size.find('x') + 1));
  const double bare = BareFrameMs(width, height);
  // The worst frame after the scene's start: the start's frames are the largest of the sorted frames
  // only as far as they are larger than the rest, so take them out by value.
  std::vector<double> play = frames;
  for (const double s : start) play.erase(std::find(play.begin(), play.end(), s));
  std::sort(frames.begin(), frames.end());
  const double p99 = frames[std::min(frames.size() - 1, std::size_t(0.99 * double(frames.size())))];
  state.counters["frames"] = double(frames.size()) / double(state.iterations());
  state.counters["max_ms"] = frames.back();
  state.counters["p99_ms"] = p99;
  state.counters["median_ms"] = frames[frames.size() / 2];
  if (!start.empty()) state.counters["start_max_ms"] = *std::max_element(start.begin(), start.end());
  if (!play.empty()) state.counters["after_start_max_ms"] = *std::max_element(play.begin(), play.end());
  state.counters["over_16_7ms"] =
      double(frames.end() - std::upper_bound(frames.begin(), frames.end(), 16.7)) /
      double(state.iterations());
  state.counters["bare_ms"] = bare;
  if (bare > 0) state.counters["max_over_bare"] = frames.back() / bare;
}

// --- The cases -----------------------------------------------------------------------------------------

Case ScriptedLevel6() {
  auto startMoves = std::make_shared<int>(-1);
  Case c;
  // Six drags the greedy bot found on this seed, each one a move.
  c.args = {"--level",      "6",      "--seed",
            "608100986778", "--play", "1,0>0,3 2,0>1,4 5,1>1,6 0,1>5,2 6,1>5,2 6,4>4,5"};
  c.reset = [startMoves] { *startMoves = -1; };
  c.beforeFrame = [startMoves](app::Game&, int) {
    if (const GameBoard* board = Board(); board && *startMoves < 0) *startMoves = board->Moves();
  };
  c.reached = [startMoves](app::Game&) -> std::string {
    const GameBoard* board = Board();
    if (!board || *startMoves - board->Moves() != 6) return "the scripted player did not play its six moves";
    return {};
  };
  return c;
}

// A drop of the item at (4, 3) onto the item at (4, 4) of a full board that sets off a combination: it
// must score at least `minScore` and leave no special item on the board.
Case BoardDrop(const TempLevelFile& level, int minScore, const char* what) {
  Case c;
  c.args = {"--level-file", level.Path(), "--seed", "7", "--play", "4,3>4,4"};
  c.reached = [minScore, what](app::Game&) -> std::string {
    const GameBoard* board = Board();
    if (!board) return "no board";
    if (board->Score() < minScore)
      return std::string(what) + " scored only " + std::to_string(board->Score());
    if (SpecialsOnBoard(*board) != 0) return std::string(what) + " left special items on the board";
    return {};
  };
  return c;
}

const TempLevelFile& MegaBombLevel() {
  static const TempLevelFile level("mega", FullBoardSource({{4, 3, "?C"}, {4, 4, "?C"}}));
  return level;
}
// A line destroyer onto a cross (an 8 beside it for the drop) makes a super cross.
const TempLevelFile& SuperCrossLevel() {
  static const TempLevelFile level("supercross", FullBoardSource({{4, 3, "8L"}, {4, 4, "8X"}, {4, 5, "8"}}));
  return level;
}
// A colour bomb onto a bomb (an 8 beside it for the drop) makes a colour bomb with a bomb.
const TempLevelFile& ColourBombBombLevel() {
  static const TempLevelFile level("colourbomb", FullBoardSource({{4, 3, "?C"}, {4, 4, "8B"}, {4, 5, "8"}}));
  return level;
}
const TempLevelFile& PlainLevel() {
  static const TempLevelFile level("plain", FullBoardSource({}));
  return level;
}
const TempLevelFile& FinaleLevel() {
  static const TempLevelFile level("finale", FinaleLevelSource());
  return level;
}

// The meteor shower on a full board, from a profile that owns one: the booster is spent and the meteors
// scored.
Case MeteorShower() {
  Case c;
  c.args = {"--level-file", PlainLevel().Path(), "--seed", "7", "--play", "meteor@4,4"};
  c.prepareProfile = [](const std::string& profile) {
    engine::SettingsStore store(std::filesystem::path(profile) / "settings.sqlite3");
    store.SetInt("DestroyOneType", 1);
  };
  c.reached = [](app::Game&) -> std::string {
    const GameBoard* board = Board();
    if (!board) return "no board";
    if (board->Score() <= 0) return "the meteors scored nothing";
    if (board->Boosters().MeteorsInProgress()) return "the meteors were still falling";
    return {};
  };
  return c;
}

// The winning move with twelve moves left, until the finale has spent them and the board is settled.
Case Finale() {
  Case c;
  c.args = {"--level-file", FinaleLevel().Path(), "--seed", "7", "--frames", "100000", "--play", "3,0>1,0"};
  c.done = [](app::Game&) {
    const GameBoard* board = Board();
    return board && board->State() == GameState::LEVEL_COMPLETE && board->IsSettled() && board->Moves() == 0;
  };
  c.reached = [](app::Game&) -> std::string {
    const GameBoard* board = Board();
    if (!board || board->State() != GameState::LEVEL_COMPLETE || board->Moves() != 0)
      return "the finale did not end with every move spent";
    return {};
  };
  return c;
}

// The map dragged by the finger, 30 canvas units a frame in strokes of 40 frames, from its bottom to its
// top and back down again; each end is reached when a whole stroke no longer moves the picture.
Case MapScroll() {
  struct Progress {
    int direction = 0;  // 0: waiting for the map; 1: towards the top; -1: back to the bottom; 2: done
    int strokeFrame = 0;
    float strokeStart = 0;
    float lowest = 0, highest = 0;
    bool bothEnds = false;
  };
  auto p = std::make_shared<Progress>();
  Case c;
  c.args = {"--scene", "map", "--frames", "100000"};
  c.reset = [p] { *p = Progress{}; };
  c.beforeFrame = [p](app::Game& game, int frame) {
    Map* map = Map::FindIn(game.GetEngine().GetWorld().SceneRoot());
    if (!map || !map->scroll || frame < 60) return;  // the map and its loading panel first
    engine::Engine& engine = game.GetEngine();
    if (p->direction == 0) p->direction = 1;
    if (p->direction == 2) return;
    const float offset = map->PictureOffset();
    p->lowest = std::min(p->lowest, offset);
    p->highest = std::max(p->highest, offset);
    constexpr int kStroke = 40;
    constexpr float kStep = 30;
    // Dragging the finger down shows more of the picture's top.
    const float startY = p->direction > 0 ? 600.0f : -600.0f;
    const float y = startY - float(p->direction) * kStep * float(p->strokeFrame);
    const engine::Vec2 pixel = engine.GetCamera().CanvasToScreen({0, y});
    if (p->strokeFrame == 0) {
      p->strokeStart = offset;
      engine.QueueInput([pixel](engine::Input& in) { in.PressPointer(pixel); });
    } else if (p->strokeFrame < kStroke) {
      engine.QueueInput([pixel](engine::Input& in) { in.MovePointer(pixel); });
    } else {
      engine.QueueInput([pixel](engine::Input& in) { in.ReleasePointer(pixel); });
    }
    if (++p->strokeFrame <= kStroke + 20) return;  // the fling after the release plays out
    p->strokeFrame = 0;
    if (std::abs(map->PictureOffset() - p->strokeStart) > 1.0f) return;
    if (p->direction == 1) {
      p->direction = -1;
    } else {
      p->direction = 2;
      p->bothEnds = true;
    }
  };
  c.done = [p](app::Game&) { return p->direction == 2; };
  c.reached = [p](app::Game& game) -> std::string {
    const Map* map = Map::FindIn(game.GetEngine().GetWorld().SceneRoot());
    if (!map) return "the map scene did not open";
    if (!p->bothEnds || p->highest - p->lowest < 2.0f * map->maxOffsetY - 1.0f)
      return "the map did not scroll from end to end";
    return {};
  };
  return c;
}

// Each window the windows gallery holds, shown through the menu's stack until it rests open, then
// closed until it rests hidden again.
Case WindowsInAndOut() {
  struct Progress {
    std::size_t window = 0;
    bool opening = true;
    bool requested = false;
    int shown = 0, closed = 0, total = -1;
  };
  auto p = std::make_shared<Progress>();
  Case c;
  c.args = {"--scene", "windows", "--frames", "100000"};
  c.reset = [p] { *p = Progress{}; };
  c.beforeFrame = [p](app::Game& game, int frame) {
    SceneMenu* menu = SceneMenu::FindIn(game.GetEngine().GetWorld().SceneRoot());
    if (!menu || frame < 10) return;
    const std::vector<AnimatedWindow*> windows = menu->HeldWindows();
    p->total = int(windows.size());
    if (p->window >= windows.size() || menu->IsWindowsMoving()) return;
    AnimatedWindow& window = *windows[p->window];
    if (p->opening) {
      if (!p->requested) {
        menu->ShowWindow(window);
        p->requested = true;
      } else if (window.IsActive()) {
        ++p->shown;
        p->opening = false;
        p->requested = false;
      }
    } else {
      if (!p->requested) {
        menu->CloseCurrentWindow();
        p->requested = true;
      } else if (!window.IsOpen()) {
        ++p->closed;
        p->opening = true;
        p->requested = false;
        ++p->window;
      }
    }
  };
  c.done = [p](app::Game&) { return p->total >= 0 && p->window >= std::size_t(p->total); };
  c.reached = [p](app::Game&) -> std::string {
    if (p->total <= 0) return "the windows gallery holds no windows";
    if (p->shown != p->total || p->closed != p->total)
      return "only " + std::to_string(p->shown) + " of " + std::to_string(p->total) +
             " windows slid in and " + std::to_string(p->closed) + " out";
    return {};
  };
  return c;
}

Case MegaBomb() {
  return BoardDrop(MegaBombLevel(), 3000, "the mega bomb");
}
Case SuperCross() {
  return BoardDrop(SuperCrossLevel(), 500, "the super cross");
}
Case ColourBombWithBomb() {
  return BoardDrop(ColourBombBombLevel(), 500, "the colour bomb with a bomb");
}

bool LevelsOk(benchmark::State& state) {
  for (const TempLevelFile* level :
       {&MegaBombLevel(), &SuperCrossLevel(), &ColourBombBombLevel(), &PlainLevel(), &FinaleLevel()}) {
    if (!level->Ok()) {
      state.SkipWithError(level->Error().c_str());
      return false;
    }
  }
  return true;
}

#define VELVORIA_FRAMES_CASE(NAME, MAKE, ITERATIONS)          \
  void BM_##NAME(benchmark::State& state, const char* size) { \
    if (LevelsOk(state)) FrameTimes(state, MAKE(), size);     \
  }                                                           \
  BENCHMARK_CAPTURE(BM_##NAME, 1080x1920, "1080x1920")        \
      ->Iterations(ITERATIONS)                                \
      ->Unit(benchmark::kMillisecond);                        \
  BENCHMARK_CAPTURE(BM_##NAME, 540x960, "540x960")->Iterations(ITERATIONS)->Unit(benchmark::kMillisecond)

VELVORIA_FRAMES_CASE(ScriptedLevel6, ScriptedLevel6, 1);
VELVORIA_FRAMES_CASE(MegaBomb, MegaBomb, 2);
VELVORIA_FRAMES_CASE(SuperCross, SuperCross, 2);
VELVORIA_FRAMES_CASE(ColourBombWithBomb, ColourBombWithBomb, 2);
VELVORIA_FRAMES_CASE(MeteorShower, MeteorShower, 2);
VELVORIA_FRAMES_CASE(Finale, Finale, 1);
VELVORIA_FRAMES_CASE(MapScroll, MapScroll, 1);
VELVORIA_FRAMES_CASE(WindowsInAndOut, WindowsInAndOut, 1);

// The mega bomb at 1080x1920 with an empty sprite cache: every picture the level start has not
// prepared is rasterised as it first shows. max_ms and p99_ms are the frames from the board's first
// touch on, with the blast (which should stay under 50 ms); level_start_max_ms the worst before it.
void BM_FirstBlastColdCache(benchmark::State& state) {
  if (!LevelsOk(state)) return;
  const bench::TempProfile cache;
  if (!cache.Ok()) {
    state.SkipWithError("cannot make a cache folder");
    return;
  }
  setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
  std::vector<double> frames, start;
  Case blast = MegaBomb();
  blast.split = [] { return bench::BoardPlayable(); };
  for (auto _ : state) {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(cache.Path()) / "velvoria", ec);
    if (const std::string problem = PlayCase(blast, "1080x1920", &frames, &start); !problem.empty()) {
      state.SkipWithError(problem.c_str());
      break;
    }
  }
  unsetenv("XDG_CACHE_HOME");
  if (frames.empty() || start.empty()) return;
  std::sort(frames.begin(), frames.end());
  state.counters["level_start_max_ms"] = *std::max_element(start.begin(), start.end());
  state.counters["max_ms"] = frames.back();
  state.counters["p99_ms"] = frames[std::min(frames.size() - 1, std::size_t(0.99 * double(frames.size())))];
}
BENCHMARK(BM_FirstBlastColdCache)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velvoria

BENCHMARK_MAIN();
